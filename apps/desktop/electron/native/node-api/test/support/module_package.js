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
const { pathToFileURL } = require('node:url');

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

// The package linked by name into the node_modules of a new scratch folder, as a project of the shell's has
// it. Answers the folder.
function projectWithPackage(purpose) {
  const project = scratchFolder(purpose);
  fs.mkdirSync(path.join(project, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(project, 'node_modules', packageName), 'dir');
  return project;
}

// An ES module of the shell's that imports the package in each way there is (the default, the namespace,
// every export by name) and exports what it got. `typeChecks` are more lines, for TypeScript.
function importingProgram(exportNames, typeChecks = '') {
  const names = exportNames.join(', ');
  return `import native, * as namespace from '${packageName}';
import { ${names} } from '${packageName}';
${typeChecks}
export { native, namespace };
export const named = { ${names} };
`;
}

// A CommonJS module of the shell's in TypeScript that requires the package whole and imports every export
// by name, and exports what it got.
function requiringProgram(exportNames) {
  const names = exportNames.join(', ');
  return `import native = require('${packageName}');
import { ${names} } from '${packageName}';

export const required = native;
export const named = { ${names} };
`;
}

// What a program got from the package: the CommonJS object itself (`whole`), and each export by name.
// `namespace`, when the program imported one, holds the exports and the default, nothing else.
function assertGotPackage({ whole, named, namespace }, exportNames) {
  assert.equal(whole, load(), 'the CommonJS object, unchanged');
  for (const name of exportNames) {
    assert.equal(typeof named[name], 'function', name);
    assert.equal(named[name], whole[name], name);
  }
  if (namespace) {
    assert.deepEqual(Object.keys(namespace).sort(), [...exportNames, 'default'].sort());
    for (const name of exportNames) assert.equal(namespace[name], whole[name], name);
  }
}

// Compiles, in `project` (from projectWithPackage), which finds the package's index.d.ts through its
// "exports": `usageFile` (the package used as the shell uses it), a check that the declarations name exactly
// `exportNames`, every one a function, and the importing and requiring programs with the types of what
// they get. Answers the compiler's run and the folder of the programs it wrote.
function compileTypeScript(project, usageFile, exportNames) {
  fs.copyFileSync(usageFile, path.join(project, 'usage.ts'));
  const names = exportNames.map((name) => JSON.stringify(name)).join(' | ');
  const same = 'type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;';
  fs.writeFileSync(
    path.join(project, 'exports.ts'),
    `import * as declared from '${packageName}';
${same}
type Declared = typeof declared;
export const sameNames: Same<keyof Declared, ${names}> = true;
export const allFunctions: Same<{ [K in keyof Declared]: Declared[K] extends (...args: never[]) => unknown ? true : false }[keyof Declared], true> = true;
`,
  );
  fs.writeFileSync(
    path.join(project, 'importing.mts'),
    importingProgram(
      exportNames,
      `${same}
export const defaultNames: Same<keyof typeof native, ${names}> = true;
export const namespaceNames: Same<keyof typeof namespace, ${names} | 'default'> = true;
`,
    ),
  );
  fs.writeFileSync(path.join(project, 'requiring.cts'), requiringProgram(exportNames));
  const output = path.join(project, 'out');
  fs.writeFileSync(
    path.join(project, 'tsconfig.json'),
    JSON.stringify({
      compilerOptions: { strict: true, outDir: output, module: 'node16', moduleResolution: 'node16', types: [] },
      files: ['usage.ts', 'exports.ts', 'importing.mts', 'requiring.cts'],
    }),
  );
  const compiler = process.env.ORVELA_TYPESCRIPT_COMPILER;
  const run = spawnSync(compiler, ['--project', project, '--pretty', 'false'], { encoding: 'utf8' });
  return { run, output };
}

// The entry points of a module that reports the Node-API version it was built for.
const versionedEntryPoints = ['napi_register_module_v1', 'node_api_module_get_api_version_v1'];

// The tests every module's package passes, whatever it exports: the shell finds it by name, the host finds
// `entryPoints` and nothing more, ES modules get `exportNames` by name and the CommonJS object as the
// default, and index.d.ts declares `exportNames` with the types `usageFile` uses, for both kinds of module.
function packageTests({ usageFile, exportNames, entryPoints = versionedEntryPoints }) {
  // Compiled once, by the first test that needs it, into a folder that outlives each test.
  const typesProject = projectWithPackage('types');
  let compiled;
  const compile = () => (compiled ??= compileTypeScript(typesProject, usageFile, exportNames));
  const assertCompiled = (run) => {
    assert.equal(run.error, undefined, 'no TypeScript compiler: scripts/setup.sh installs one');
    assert.equal(run.status, 0, run.stdout + run.stderr);
  };

  test('the shell can require the package by its folder and by its name', () => {
    const requireFromShell = createRequire(path.join(projectWithPackage('shell'), 'main.js'));
    assert.equal(requireFromShell(packageName), load());
    assert.equal(requireFromShell(`${packageName}/package.json`).name, packageName);
  });

  test('an ES module imports every export by its name, and the CommonJS object as the default', async () => {
    const program = path.join(projectWithPackage('import'), 'main.mjs');
    fs.writeFileSync(program, importingProgram(exportNames));
    const { native, named, namespace } = await import(pathToFileURL(program));
    assertGotPackage({ whole: native, named, namespace }, exportNames);
  });

  test(`the module gives the host ${entryPoints.join(' and ')}, and nothing else`, () => {
    assert.deepEqual(hostEntryPoints(), [...entryPoints].sort());
  });

  test('index.d.ts declares exactly what the module exports, with the types the shell relies on', () => {
    assertCompiled(compile().run);
  });

  test('TypeScript that imports the package as an ES module or requires it runs as it was typed', async () => {
    const { run, output } = compile();
    assertCompiled(run);
    const { native, named, namespace } = await import(pathToFileURL(path.join(output, 'importing.mjs')));
    assertGotPackage({ whole: native, named, namespace }, exportNames);
    const { required, named: requiredByName } = require(path.join(output, 'requiring.cjs'));
    assertGotPackage({ whole: required, named: requiredByName }, exportNames);
  });
}

module.exports = { packageDir, packageName, load, scratchFolder, hostEntryPoints, packageTests };
