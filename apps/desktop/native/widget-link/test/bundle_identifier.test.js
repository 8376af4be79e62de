'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { load, callInNewProcess } = require('./support/package_under_test');
const { nodeInBundles } = require('../../../electron/native/node-api/test/support/scratch_bundle');

test('plain node runs from no bundle, so it has no identifier', () => {
  assert.equal(load().bundleIdentifier(), null);
});

test('a process inside an application bundle gets the identifier of the nearest one', () => {
  const cases = [
    {
      why: 'the identifier the Info.plist gives',
      executable: 'Prueba.app/Contents/MacOS/node',
      infos: { 'Prueba.app': { CFBundleIdentifier: 'com.orvela.os.prueba' } },
      expected: 'com.orvela.os.prueba',
    },
    {
      why: 'the nearest enclosing bundle, not the outer one',
      executable: 'Fuera.app/Contents/Frameworks/Dentro.app/Contents/MacOS/node',
      infos: {
        'Fuera.app': { CFBundleIdentifier: 'com.orvela.os.fuera' },
        'Fuera.app/Contents/Frameworks/Dentro.app': { CFBundleIdentifier: 'com.orvela.os.dentro' },
      },
      expected: 'com.orvela.os.dentro',
    },
    {
      why: 'an Info.plist without the key',
      executable: 'SinClave.app/Contents/MacOS/node',
      infos: { 'SinClave.app': { CFBundleName: 'Sin clave' } },
      expected: null,
    },
    {
      why: 'an identifier that is not a text',
      executable: 'Numero.app/Contents/MacOS/node',
      infos: { 'Numero.app': { CFBundleIdentifier: 7 } },
      expected: null,
    },
    {
      why: 'a bundle without an Info.plist',
      executable: 'SinInfo.app/Contents/MacOS/node',
      infos: { 'SinInfo.app': null },
      expected: null,
    },
  ];
  for (const { why, executable, infos, expected } of cases) {
    const execPath = nodeInBundles(executable, infos);
    assert.deepEqual(callInNewProcess('bundleIdentifier', [], { execPath }), { value: expected }, why);
  }
});
