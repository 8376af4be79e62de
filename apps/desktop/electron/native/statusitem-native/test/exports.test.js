'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { load, packageTests } = require('../../node-api/test/support/module_package');

test('the package exports its five functions, by name, in the order they are registered', () => {
  const statusItemNative = load();
  assert.deepEqual(Object.keys(statusItemNative), [
    'styleStatusItemTitle',
    'applyPanelChrome',
    'isApplicationActive',
    'debugStatusItemTitle',
    'debugWindowClass',
  ]);
  for (const [name, value] of Object.entries(statusItemNative)) {
    assert.equal(typeof value, 'function', name);
    assert.equal(value.name, name);
  }
});

packageTests({ usageFile: path.join(__dirname, 'support', 'usage.ts'), exportNames: Object.keys(load()) });
