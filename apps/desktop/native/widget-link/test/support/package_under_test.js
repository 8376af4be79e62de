'use strict';

// The built package the tests exercise: the folder the build laid out in the application bundle, named by
// ctest in ORVELA_NATIVE_PACKAGE.

const { spawnSync } = require('node:child_process');

const packageDir = process.env.ORVELA_NATIVE_PACKAGE;
if (!packageDir) {
  throw new Error('ORVELA_NATIVE_PACKAGE names no package folder: run the tests through ctest');
}

// Calls one export in a new process, as a shell started with `env` (added to this process's environment)
// would, run by `execPath` (node by default). Resolves to {value} or {undefined: true}.
function callInNewProcess(exportName, args = [], { env = {}, execPath = process.execPath } = {}) {
  const script = `
    const [dir, name, args] = process.argv.slice(1);
    const result = require(dir)[name](...JSON.parse(args));
    process.stdout.write(JSON.stringify(result === undefined ? { undefined: true } : { value: result }));`;
  const run = spawnSync(execPath, ['-e', script, packageDir, exportName, JSON.stringify(args)], {
    env: { ...process.env, ...env },
    encoding: 'utf8',
  });
  if (run.status !== 0) {
    throw new Error(`${exportName} in a new process ended with ${run.status ?? run.signal}: ${run.stderr}`);
  }
  return JSON.parse(run.stdout);
}

module.exports = { packageDir, load: () => require(packageDir), callInNewProcess };
