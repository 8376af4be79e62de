'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { load, packageTests } = require('../../node-api/test/support/module_package');

const exportNames = ['getStatus', 'requestPermission'];

test('the package exports its two functions in the order they are registered', () => {
  const notifyPermission = load();
  assert.deepEqual(Object.keys(notifyPermission), exportNames);
  for (const [name, value] of Object.entries(notifyPermission)) {
    assert.equal(typeof value, 'function', name);
    assert.equal(value.name, name);
  }
});

packageTests({ usageFile: path.join(__dirname, 'support', 'usage.ts'), exportNames });
