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

test('the package exports its two functions in the order they are registered', () => {
  const windowAccess = load();
  assert.deepEqual(Object.keys(windowAccess), ['setAccessibilitySubrole', 'returnActivationToFrontApp']);
  for (const [name, value] of Object.entries(windowAccess)) {
    assert.equal(typeof value, 'function', name);
    assert.equal(value.name, name);
  }
});

test('the shell can require the package by its folder and by its name', () => {
  const shell = scratchFolder('shell');
  fs.mkdirSync(path.join(shell, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(shell, 'node_modules', 'window-access'), 'dir');
  const requireFromShell = createRequire(path.join(shell, 'main.js'));
  assert.equal(requireFromShell('window-access'), load());
  assert.equal(requireFromShell('window-access/package.json').name, 'window-access');
});

test('the module gives the host its entry point and its Node-API version, and nothing else', () => {
  assert.deepEqual(hostEntryPoints(), ['napi_register_module_v1', 'node_api_module_get_api_version_v1']);
});

test('index.d.ts declares exactly what the module exports, with the types the shell relies on', () => {
  const check = checkDeclarations(path.join(__dirname, 'support', 'usage.ts'), Object.keys(load()));
  assert.equal(check.error, undefined, 'no TypeScript compiler: scripts/setup.sh installs one');
  assert.equal(check.status, 0, check.stdout + check.stderr);
});
