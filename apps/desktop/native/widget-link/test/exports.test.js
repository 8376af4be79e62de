'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { load } = require('./support/package_under_test');
const { packageTests } = require('../../../electron/native/node-api/test/support/module_package');

const exportNames = ['reloadAll', 'bundleIdentifier', 'groupContainerPath', 'supportsDesktopWidgets'];

test('the package exports its four functions in the order they are registered', () => {
  const widgetLink = load();
  assert.deepEqual(Object.keys(widgetLink), exportNames);
  for (const [name, value] of Object.entries(widgetLink)) {
    assert.equal(typeof value, 'function', name);
    assert.equal(value.name, name);
  }
});

// The module registers itself and reports no Node-API version of its own.
packageTests({
  usageFile: path.join(__dirname, 'support', 'usage.ts'),
  exportNames,
  entryPoints: ['napi_register_module_v1'],
});
