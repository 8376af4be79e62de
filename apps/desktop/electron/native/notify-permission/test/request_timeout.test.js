'use strict';

// The one slow suite: a prompt the user leaves unanswered for longer than the two minutes the shell waits.

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { runScenarios } = require('./support/app_bundle');

test('a request answered after 121 s gives up after 120 s, and the late answer harms nothing', () => {
  const [late, next] = runScenarios(
    [
      { center: { request: { granted: true }, requestAfter: 121 }, call: 'requestPermission', awaitAnswers: 60 },
      { call: 'requestPermission' },
    ],
    { timeout: 240_000 },
  );
  assert.deepEqual(late.value, { granted: false, asked: false }, 'the late "granted" is discarded');
  assert.ok(late.seconds >= 119 && late.seconds < 150, `gave up after ${late.seconds} s`);
  assert.deepEqual(late.requests, [{ options: 7, answered: true }], 'the late answer came while the process ran');
  assert.deepEqual(next.value, { granted: true, asked: true }, 'the next request is answered as usual');
});
