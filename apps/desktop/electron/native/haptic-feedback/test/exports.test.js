'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { load, packageTests } = require('../../node-api/test/support/module_package');

test('the package has one export, perform, which the shell can neither replace, list nor delete', () => {
  const hapticFeedback = load();
  assert.deepEqual(Object.getOwnPropertyNames(hapticFeedback), ['perform']);
  const { value, writable, enumerable, configurable } = Object.getOwnPropertyDescriptor(hapticFeedback, 'perform');
  assert.deepEqual({ writable, enumerable, configurable }, { writable: false, enumerable: false, configurable: false });
  assert.equal(typeof value, 'function');
  assert.throws(() => {
    hapticFeedback.perform = () => true;
  }, TypeError);
  assert.throws(() => {
    delete hapticFeedback.perform;
  }, TypeError);
  assert.equal(hapticFeedback.perform, value);
});

packageTests({ usageFile: path.join(__dirname, 'support', 'usage.ts'), exportNames: ['perform'] });
