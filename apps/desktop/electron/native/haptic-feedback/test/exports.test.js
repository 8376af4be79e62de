'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { createRequire } = require('node:module');
const path = require('node:path');
const {
  packageDir,
  load,
  scratchFolder,
  hostEntryPoints,
  checkDeclarations,
} = require('../../node-api/test/support/module_package');

test('the package has one export, perform, which the shell can neither replace, list nor delete', () => {
  const hapticFeedback = load();
  assert.deepEqual(Object.getOwnPropertyNames(hapticFeedback), ['perform']);
  const { value, writable, enumerable, configurable } = Object.getOwnPropertyDescriptor(hapticFeedback, 'perform');
  assert.deepEqual({ writable, enumerable, configurable }, { writable: false, enumerable: false, configurable: false });
  assert.equal(typeof value, 'function');
  assert.throws(() => {
    hapticFeedback.perform = () => true;
  }, TypeError);
  assert.equal(hapticFeedback.perform, value);
});

test('the shell can require the package by its folder and by its name', () => {
  const shell = scratchFolder('shell');
  fs.mkdirSync(path.join(shell, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(shell, 'node_modules', 'haptic-feedback'), 'dir');
  const requireFromShell = createRequire(path.join(shell, 'main.js'));
  assert.equal(requireFromShell('haptic-feedback'), load());
  assert.equal(requireFromShell('haptic-feedback/package.json').name, 'haptic-feedback');
});

test('the module gives the host its entry point and its Node-API version, and nothing else', () => {
  assert.deepEqual(hostEntryPoints(), ['napi_register_module_v1', 'node_api_module_get_api_version_v1']);
});

test('index.d.ts declares exactly what the module exports, with the types the shell relies on', () => {
  const check = checkDeclarations(path.join(__dirname, 'support', 'usage.ts'), Object.getOwnPropertyNames(load()));
  assert.equal(check.error, undefined, 'no TypeScript compiler: scripts/setup.sh installs one');
  assert.equal(check.status, 0, check.stdout + check.stderr);
});
