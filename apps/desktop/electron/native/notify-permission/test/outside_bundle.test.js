'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const control = require(process.env.ORVELA_DESKTOP_CONTROL);
const { load } = require('../../node-api/test/support/module_package');

test('plain node runs from no bundle: the status is unavailable and the user is never asked', () => {
  const notifyPermission = load();
  control.run('reset');
  assert.deepEqual(notifyPermission.getStatus(), {
    status: 'unavailable',
    showsInNotificationCenter: false,
    soundEnabled: false,
  });
  assert.deepEqual(notifyPermission.requestPermission(), { granted: false, asked: false });
  assert.deepEqual(control.run('authorizationRequests'), []);
});
