'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { load } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

// The container and the host's socket in folders of this test's own, for it and for the host it starts.
process.env.XDG_DATA_HOME = scratchFolder('data');
process.env.XDG_RUNTIME_DIR = scratchFolder('runtime');
const pictures = scratchFolder('pictures');

const host = process.env.ORVELA_WIDGET_HOST;
const drawing = ['--family', 'small', '--now', '2026-03-09T08:40:00Z'];

// Two snapshots the widget draws differently: the example, and the same with its next meeting renamed.
const first = JSON.parse(fs.readFileSync(process.env.ORVELA_EXAMPLE_SNAPSHOT, 'utf8'));
const second = {
  ...first,
  verdict: { ...first.verdict, meetingTitle: 'Comité de dirección' },
  items: [{ ...first.items[0], title: 'Comité de dirección' }, ...first.items.slice(1)],
};

async function lineMatching(lines, pattern) {
  for (;;) {
    const { value, done } = await lines.next();
    assert.ok(!done, `the widget host ended before writing a line that matches ${pattern}`);
    if (pattern.test(value)) return value;
  }
}

test('the widget host redraws what the application wrote once the application asks for a reload', async () => {
  const { groupContainerPath, reloadAll } = load();
  const snapshot = path.join(groupContainerPath(process.env.ORVELA_APP_GROUP), 'widget-snapshot.json');
  fs.writeFileSync(snapshot, JSON.stringify(first));
  const serving = spawn(host, ['serve', ...drawing, '--out-dir', pictures], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: serving.stdout })[Symbol.asyncIterator]();
  await lineMatching(lines, /^serving on /);
  const picture = path.join(pictures, 'small.png');
  const before = fs.readFileSync(picture);

  fs.writeFileSync(snapshot, JSON.stringify(second));
  assert.equal(reloadAll(), undefined);
  await lineMatching(lines, /^drew /);
  const after = fs.readFileSync(picture);
  serving.kill('SIGTERM');
  await once(serving, 'exit');

  assert.notDeepEqual(after, before, 'the picture changed');
  const expected = path.join(pictures, 'second.png');
  execFileSync(host, ['render', ...drawing, '--out', expected]);
  assert.deepEqual(after, fs.readFileSync(expected), 'it is the second snapshot drawn');
});
