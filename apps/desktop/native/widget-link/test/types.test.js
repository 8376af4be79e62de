'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { packageDir, load } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

// A project of the shell's kind that depends on the package, checked by the TypeScript compiler with the
// package's own index.d.ts, found through its "exports".
function shellProject(exportNames) {
  const project = scratchFolder('types');
  fs.mkdirSync(path.join(project, 'node_modules'));
  fs.symlinkSync(packageDir, path.join(project, 'node_modules', 'widget-link'), 'dir');
  fs.copyFileSync(path.join(__dirname, 'support', 'usage.ts'), path.join(project, 'usage.ts'));
  // The declared exports must be exactly the ones the module has, and every one a function.
  const names = exportNames.map((name) => JSON.stringify(name)).join(' | ');
  fs.writeFileSync(
    path.join(project, 'exports.ts'),
    `import * as widgetLink from 'widget-link';
type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;
type Declared = typeof widgetLink;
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
  return project;
}

test('index.d.ts declares exactly what the module exports, with the types the shell relies on', () => {
  const project = shellProject(Object.keys(load()));
  const compiler = process.env.ORVELA_TYPESCRIPT_COMPILER;
  const check = spawnSync(compiler, ['--project', project, '--pretty', 'false'], { encoding: 'utf8' });
  assert.equal(check.error, undefined, `no TypeScript compiler at ${compiler}: scripts/setup.sh installs one`);
  assert.equal(check.status, 0, check.stdout + check.stderr);
});
