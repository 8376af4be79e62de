'use strict';

// The shell calls from its main thread, but a call from another thread must not bring the process down,
// even while windows open and close under it.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { Worker } = require('node:worker_threads');
const { packageDir } = require('../../node-api/test/support/module_package');
const { control, statusItem, handleOf } = require('./support/scene');

// Calls every export on every handle: once before the main thread starts closing the windows, over and
// over while it does, and once after it has closed them all.
const worker = `
  const { workerData, parentPort } = require('node:worker_threads');
  const statusItemNative = require(workerData.packageDir);
  const [started, stop] = [0, 1];
  const flags = new Int32Array(workerData.flags);
  const answers = { beforeClosing: [], afterClosing: [] };
  const callAll = () =>
    workerData.handles.flatMap((handle) => [
      statusItemNative.applyPanelChrome(handle, 6),
      statusItemNative.debugWindowClass(handle) !== null,
      statusItemNative.styleStatusItemTitle('#FF8800'),
      statusItemNative.debugStatusItemTitle() !== null,
    ]);
  answers.beforeClosing = callAll();
  Atomics.store(flags, started, 1);
  Atomics.notify(flags, started);
  while (Atomics.load(flags, stop) === 0) callAll();
  answers.afterClosing = callAll();
  parentPort.postMessage(answers);
`;

test('calls from another thread while the main thread opens and closes windows', async () => {
  control.run('reset');
  const opened = [statusItem()];
  for (let index = 0; index < 8; index += 1) {
    opened.push(control.run('openWindow', { className: 'NSPanel', contentView: { className: 'NSVisualEffectView' } }));
  }
  const flags = new Int32Array(new SharedArrayBuffer(8));
  const calls = new Worker(worker, {
    eval: true,
    workerData: { packageDir, flags: flags.buffer, handles: opened.map((window) => handleOf(window)) },
  });
  const answered = new Promise((resolve, reject) => {
    calls.once('message', resolve);
    calls.once('error', reject);
  });
  Atomics.wait(flags, 0, 0);
  for (const { window } of opened) {
    control.run('closeWindow', { window });
    statusItem();
  }
  Atomics.store(flags, 1, 1);
  const { beforeClosing, afterClosing } = await answered;
  // Per handle: chrome applied, window described, title styled, title described. A status item is open
  // throughout, since each closed one is replaced.
  assert.deepEqual(beforeClosing, opened.flatMap(() => [true, true, true, true]));
  assert.deepEqual(afterClosing, opened.flatMap(() => [false, false, true, true]));
});
