'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { runScenarios } = require('./support/app_bundle');

const bothCalls = [{ call: 'getStatus' }, { call: 'requestPermission' }];

test('a process in an application bundle with an identifier asks the centre', () => {
  const [status, request] = runScenarios(bothCalls);
  assert.deepEqual(status.value, { status: 'not-determined', showsInNotificationCenter: false, soundEnabled: false });
  assert.deepEqual(request.value, { granted: true, asked: true });
});

test('a process that is not an application with an identifier never asks', () => {
  const bundles = [
    { why: 'no identifier', bundle: 'SinIdentificador.app', entries: { CFBundleName: 'Prueba' } },
    { why: 'an identifier that is not a text', bundle: 'Numero.app', entries: { CFBundleIdentifier: 7 } },
    { why: 'no Info.plist', bundle: 'SinInfo.app', entries: null },
    {
      why: 'a folder whose extension is not exactly "app"',
      bundle: 'Prueba.appx',
      entries: { CFBundleIdentifier: 'com.orvela.os.prueba' },
    },
  ];
  for (const { why, bundle, entries } of bundles) {
    const [status, request] = runScenarios(bothCalls, { bundle, entries });
    const unavailable = { status: 'unavailable', showsInNotificationCenter: false, soundEnabled: false };
    assert.deepEqual(status.value, unavailable, why);
    assert.deepEqual(request.value, { granted: false, asked: false }, why);
    assert.deepEqual(request.requests, [], why);
  }
});
