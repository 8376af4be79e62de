'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { runScenarios } = require('./support/app_bundle');

const notAllowed = { domain: 'UNErrorDomain', code: 1, description: 'Notifications are not allowed' };

test('the user is asked for alerts, sounds and badges, and the answer is passed on', () => {
  const rows = [
    { why: 'granted', center: null, expected: { granted: true, asked: true } },
    { why: 'refused', center: { request: { granted: false } }, expected: { granted: false, asked: true } },
    {
      why: 'refused with an error',
      center: { request: { granted: false, error: notAllowed } },
      expected: { granted: false, asked: false },
    },
    {
      why: 'granted, but with an error',
      center: { request: { granted: true, error: notAllowed } },
      expected: { granted: true, asked: false },
    },
    { why: 'answered after 1 s', center: { requestAfter: 1 }, expected: { granted: true, asked: true } },
    { why: 'the request raises', center: { requestThrows: true }, expected: { granted: false, asked: false } },
  ];
  const results = runScenarios(rows.map(({ center }) => ({ center, call: 'requestPermission' })));
  rows.forEach(({ why, expected }, index) => {
    assert.deepEqual(results[index].value, expected, why);
    assert.deepEqual(
      results[index].requests.map(({ options }) => options),
      [7],
      `${why}: one request, for alert, sound and badge`,
    );
  });
  assert.ok(results[4].seconds >= 0.9, `answered after 1 s, returned after ${results[4].seconds} s`);
});

test('without a centre the user is not asked', () => {
  for (const center of ['absent', 'throws']) {
    const [result] = runScenarios([{ center: { center }, call: 'requestPermission' }]);
    assert.deepEqual(result.value, { granted: false, asked: false }, center);
    assert.deepEqual(result.requests, [], center);
  }
});
