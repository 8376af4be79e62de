'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { callInNewProcess } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

const worlds = scratchFolder('worlds');

function macRunning(version) {
  const world = path.join(worlds, `${version}.json`);
  fs.writeFileSync(world, JSON.stringify({ system: { macOSVersion: version } }));
  return { ORVELA_SIMULATED_MAC: world };
}

test('desktop widgets exist from macOS 14.0.0 on', () => {
  const cases = [
    { version: '13.6', supported: false },
    { version: '13.99.99', supported: false },
    { version: '14', supported: true },
    { version: '14.0', supported: true },
    { version: '14.0.1', supported: true },
    { version: '15.0.0', supported: true },
  ];
  for (const { version, supported } of cases) {
    const answer = callInNewProcess('supportsDesktopWidgets', [], { env: macRunning(version) });
    assert.deepEqual(answer, { value: supported }, version);
  }
});
