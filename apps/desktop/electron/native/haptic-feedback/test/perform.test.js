'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { Worker } = require('node:worker_threads');
const { packageDir, load } = require('../../node-api/test/support/module_package');

const control = require(process.env.ORVELA_DESKTOP_CONTROL);
const { perform } = load();

// The system's values: patterns generic 0, alignment 1, level change 2; performance time 1 is "now".
const now = 1;

beforeEach(() => {
  control.run('reset');
  control.run('application', { active: true });
});

test('each pattern name plays its system pattern at once', () => {
  for (const [name, pattern] of [['alignment', 1], ['levelChange', 2], ['generic', 0]]) {
    control.run('reset');
    control.run('application', { active: true });
    assert.equal(perform(name), true, name);
    assert.deepEqual(control.run('hapticLog'), [{ pattern, performanceTime: now }], name);
  }
});

test('anything but exactly one pattern name, written exactly, plays nothing', () => {
  const cases = [
    { why: 'a name in another case', args: ['Alignment'] },
    { why: 'a second argument is refused, not ignored', args: ['generic', 1] },
    { why: 'no argument', args: [] },
    { why: 'undefined', args: [undefined] },
    { why: 'a number', args: [5] },
    { why: 'a boxed text', args: [new String('generic')] },
    { why: 'an empty text', args: [''] },
    { why: 'a name followed by a NUL', args: ['generic\0'] },
    { why: 'a name followed by a space', args: ['generic '] },
    { why: 'a text of 30 characters', args: ['levelChange'.repeat(3).slice(0, 30)] },
    { why: 'a text of 22 bytes, the longest compared', args: ['alignment'.padEnd(22, '.')] },
    { why: 'a text of 23 bytes, the shortest refused as too long', args: ['alignment'.padEnd(23, '.')] },
  ];
  for (const { why, args } of cases) {
    assert.equal(perform(...args), false, why);
  }
  assert.deepEqual(control.run('hapticLog'), []);
});

test('nothing plays while the application is in the background', () => {
  control.run('application', { active: false });
  assert.equal(perform('levelChange'), false);
  assert.deepEqual(control.run('hapticLog'), []);
});

test('a request the system refuses with an exception answers false, and the next one plays again', () => {
  control.run('haptics', { throws: true });
  assert.equal(perform('alignment'), false);
  assert.deepEqual(control.run('hapticLog'), []);
  control.run('haptics', { throws: false });
  assert.equal(perform('alignment'), true);
  assert.deepEqual(control.run('hapticLog'), [{ pattern: 1, performanceTime: now }]);
});

// The worker loads the same package, so it calls the very function the main thread does, on its own thread.
function performInWorker(name) {
  const script = `
    const { parentPort, workerData } = require('node:worker_threads');
    parentPort.postMessage(require(workerData.packageDir).perform(workerData.name));`;
  return new Promise((resolve, reject) => {
    const worker = new Worker(script, { eval: true, workerData: { packageDir, name } });
    worker.once('message', resolve);
    worker.once('error', reject);
  });
}

test('called from any thread but the main one, it plays nothing', async () => {
  assert.equal(await performInWorker('generic'), false);
  assert.deepEqual(control.run('hapticLog'), []);
  assert.equal(perform('generic'), true, 'the main thread still plays once a worker has loaded the module');
});
