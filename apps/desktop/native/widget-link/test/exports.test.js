'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { createRequire } = require('node:module');
const path = require('node:path');
const { packageDir, load } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

test('the package exports its four functions in the order they are registered', () => {
  const widgetLink = load();
  assert.deepEqual(Object.keys(widgetLink), [
    'reloadAll',
    'bundleIdentifier',
    'groupContainerPath',
    'supportsDesktopWidgets',
  ]);
  for (const [name, value] of Object.entries(widgetLink)) {
    assert.equal(typeof value, 'function', name);
    assert.equal(value.name, name);
  }
});

test('the shell can require the package by its folder and by its name', () => {
  const shell = scratchFolder('shell');
  fs.mkdirSync(path.join(shell, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(shell, 'node_modules', 'widget-link'), 'dir');
  const requireFromShell = createRequire(path.join(shell, 'main.js'));
  assert.equal(requireFromShell('widget-link'), load());
  assert.equal(requireFromShell('widget-link/package.json').name, 'widget-link');
});

test('the module gives the host its entry point and no Node-API version of its own', () => {
  const symbols = execFileSync('nm', ['-D', '--defined-only', path.join(packageDir, 'widget-link.node')], {
    encoding: 'utf8',
  });
  const functions = symbols
    .split('\n')
    .map((line) => line.trim().split(/\s+/))
    .filter(([, type]) => type === 'T' || type === 'W')
    .map(([, , name]) => name);
  assert.deepEqual(functions, ['napi_register_module_v1']);
});
