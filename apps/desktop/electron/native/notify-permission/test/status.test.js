'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { runScenarios } = require('./support/app_bundle');

function status(text, showsInNotificationCenter = false, soundEnabled = false) {
  return { status: text, showsInNotificationCenter, soundEnabled };
}

// Each row: a description, how the centre answers, and what getStatus gives.
function expectStatuses(rows) {
  const results = runScenarios(rows.map(({ center }) => ({ center, call: 'getStatus' })));
  rows.forEach(({ why, expected }, index) => assert.deepEqual(results[index].value, expected, why));
  return results;
}

test('each authorisation status the system reports reads as its text', () => {
  const texts = [
    [0, 'not-determined'],
    [1, 'denied'],
    [2, 'granted'],
    [3, 'provisional'],
    [4, 'unknown'],
    [7, 'unknown'],
    [-1, 'unknown'],
  ];
  expectStatuses(
    texts.map(([authorizationStatus, text]) => ({
      why: `status ${authorizationStatus}`,
      center: { settings: { authorizationStatus } },
      expected: status(text),
    })),
  );
});

test('the notification-centre and sound settings count only when enabled (2)', () => {
  const settings = [
    [0, 0, false, false],
    [1, 1, false, false],
    [2, 0, true, false],
    [0, 2, false, true],
    [1, 2, false, true],
    [2, 1, true, false],
    [2, 2, true, true],
  ];
  expectStatuses(
    settings.map(([notificationCenterSetting, soundSetting, shows, sound]) => ({
      why: `notification centre ${notificationCenterSetting}, sound ${soundSetting}`,
      center: { settings: { authorizationStatus: 2, notificationCenterSetting, soundSetting } },
      expected: status('granted', shows, sound),
    })),
  );
});

test('a centre that cannot be had or asked makes the status unavailable; no settings leave it unknown', () => {
  expectStatuses([
    { why: 'the system has no centre', center: { center: 'absent' }, expected: status('unavailable') },
    { why: 'getting the centre raises', center: { center: 'throws' }, expected: status('unavailable') },
    {
      why: 'asking for the settings raises',
      center: {
        settings: { authorizationStatus: 2, notificationCenterSetting: 2, soundSetting: 2 },
        settingsThrows: true,
      },
      expected: status('unavailable'),
    },
    { why: 'an answer without settings changes nothing', center: { settings: null }, expected: status('unknown') },
  ]);
});

test('the call waits up to 2 s for the settings and discards an answer that comes later', () => {
  const allEnabled = { authorizationStatus: 2, notificationCenterSetting: 2, soundSetting: 2 };
  const [inTime, late, afterLate, never] = expectStatuses([
    {
      why: 'answered after 1 s',
      center: { settings: allEnabled, settingsAfter: 1 },
      expected: status('granted', true, true),
    },
    { why: 'answered after 2.5 s', center: { settings: allEnabled, settingsAfter: 2.5 }, expected: status('unknown') },
    {
      // The late answer above arrives while this call waits: it must not reach this call's result.
      why: 'the next call, while the late answer arrives',
      center: { settings: { authorizationStatus: 1 }, settingsAfter: 1 },
      expected: status('denied'),
    },
    { why: 'never answered', center: { settingsAfter: null }, expected: status('unknown') },
  ]);
  assert.ok(inTime.seconds >= 0.9, `answered after 1 s, returned after ${inTime.seconds} s`);
  for (const { seconds } of [late, never]) {
    assert.ok(seconds >= 1.9 && seconds < 30, `gave up after ${seconds} s`);
  }
  assert.ok(afterLate.seconds >= 0.9, `answered after 1 s, returned after ${afterLate.seconds} s`);
});

test('a worker thread gets its own answer, and an answer that comes after the worker has ended harms nothing', () => {
  const [inTime, late] = runScenarios([
    { center: { settings: { authorizationStatus: 1 } }, call: 'getStatus', worker: true },
    // Only the worker loaded the module; it has ended when the late answer comes, 1 s after it gave up.
    { center: { settingsAfter: 3 }, call: 'getStatus', worker: true, waitAfter: 2.5 },
  ]);
  assert.deepEqual(inTime.value, status('denied'));
  assert.deepEqual(late.value, status('unknown'));
});
