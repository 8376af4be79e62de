'use strict';

// A prompt the user leaves unanswered for longer than the two minutes the shell waits, on a simulated Mac
// whose system time runs 60 times faster than real time: the two minutes pass in two seconds.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { runScenarios } = require('./support/app_bundle');

const timeScale = 60;

function fastWorld() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvela-world-'));
  const world = path.join(folder, 'world.json');
  fs.writeFileSync(world, JSON.stringify({ system: { timeScale } }));
  return world;
}

test('a request answered after 121 s gives up after 120 s, and the late answer harms nothing', () => {
  const [late, next] = runScenarios(
    [
      { center: { request: { granted: true }, requestAfter: 121 }, call: 'requestPermission', awaitAnswers: 60 },
      { call: 'requestPermission' },
    ],
    { world: fastWorld() },
  );
  const systemSeconds = late.seconds * timeScale;
  assert.deepEqual(late.value, { granted: false, asked: false }, 'the late "granted" is discarded');
  assert.ok(systemSeconds >= 119 && systemSeconds < 150, `gave up after ${systemSeconds} s of system time`);
  assert.deepEqual(late.requests, [{ options: 7, answered: true }], 'the late answer came while the process ran');
  assert.deepEqual(next.value, { granted: true, asked: true }, 'the next request is answered as usual');
});
