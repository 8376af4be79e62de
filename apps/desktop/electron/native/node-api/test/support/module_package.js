'use strict';

// The built package of the module a suite tests, as the shell finds it: the folder the build laid out in
// the application bundle, named by ctest in ORVELA_NATIVE_PACKAGE. Shared by the modules' suites.

const { after, test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const { createRequire } = require('node:module');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const packageDir = process.env.ORVELA_NATIVE_PACKAGE;
if (!packageDir) {
  throw new Error('ORVELA_NATIVE_PACKAGE names no package folder: run the tests through ctest');
}
const packageName = path.basename(packageDir);

function load() {
  return require(packageDir);
}

// A new folder of the calling test file's own, removed once its tests have run.
function scratchFolder(purpose) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `${packageName}-${purpose}-`));
  after(() => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// The functions the built module gives the host (its dynamic symbols), sorted.
function hostEntryPoints() {
  const symbols = execFileSync('nm', ['-D', '--defined-only', path.join(packageDir, `${packageName}.node`)], {
    encoding: 'utf8',
  });
  return symbols
    .split('\n')
    .map((line) => line.trim().split(/\s+/))
    .filter(([, type]) => type === 'T' || type === 'W')
    .map(([, , name]) => name)
    .sort();
}

// Checks `usageFile` (the package used as the shell uses it) with the TypeScript compiler, in a project
// that depends on the package and finds its index.d.ts through its "exports", and checks that the
// declarations name exactly `exportNames`, every one a function. Answers the compiler's run.
function checkDeclarations(usageFile, exportNames) {
  const project = scratchFolder('types');
  fs.mkdirSync(path.join(project, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(project, 'node_modules', packageName), 'dir');
  fs.copyFileSync(usageFile, path.join(project, 'usage.ts'));
  const names = exportNames.map((name) => JSON.stringify(name)).join(' | ');
  fs.writeFileSync(
    path.join(project, 'exports.ts'),
    `import * as declared from '${packageName}';
type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;
type Declared = typeof declared;
export const sameNames: Same<keyof Declared, ${names}> = true;
export const allFunctions: Same<{ [K in keyof Declared]: Declared[K] extends (...args: never[]) => unknown ? true : false }[keyof Declared], true> = true;
`,
  );
  fs.writeFileSync(
    path.join(project, 'tsconfig.json'),
    JSON.stringify({
      compilerOptions: { strict: true, noEmit: true, module: 'node16', moduleResolution: 'node16', types: [] },
      files: ['usage.ts', 'exports.ts'],
    }),
  );
  const compiler = process.env.ORVELA_TYPESCRIPT_COMPILER;
  return spawnSync(compiler, ['--project', project, '--pretty', 'false'], { encoding: 'utf8' });
}

// The entry points of a module that reports the Node-API version it was built for.
const versionedEntryPoints = ['napi_register_module_v1', 'node_api_module_get_api_version_v1'];

// The tests every module's package passes, whatever it exports: the shell finds it by name, the host finds
// `entryPoints` and nothing more, and index.d.ts declares `exportNames` with the types `usageFile` uses.
function packageTests({ usageFile, exportNames, entryPoints = versionedEntryPoints }) {
  test('the shell can require the package by its folder and by its name', () => {
    const shell = scratchFolder('shell');
    fs.mkdirSync(path.join(shell, 'node_modules'));
    fs.symlinkSync(packageDir, path.join(shell, 'node_modules', packageName), 'dir');
    const requireFromShell = createRequire(path.join(shell, 'main.js'));
    assert.equal(requireFromShell(packageName), load());
    assert.equal(requireFromShell(`${packageName}/package.json`).name, packageName);
  });

  test(`the module gives the host ${entryPoints.join(' and ')}, and nothing else`, () => {
    assert.deepEqual(hostEntryPoints(), [...entryPoints].sort());
  });

  test('index.d.ts declares exactly what the module exports, with the types the shell relies on', () => {
    const check = checkDeclarations(usageFile, exportNames);
    assert.equal(check.error, undefined, 'no TypeScript compiler: scripts/setup.sh installs one');
    assert.equal(check.status, 0, check.stdout + check.stderr);
  });
}

module.exports = { packageDir, packageName, load, scratchFolder, hostEntryPoints, checkDeclarations, packageTests };
