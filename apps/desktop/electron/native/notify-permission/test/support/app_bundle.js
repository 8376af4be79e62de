'use strict';

// Scenarios run by a node inside a scratch application bundle, so that the module runs in a process whose
// main bundle the test chooses, as the shell's process runs in the application's.

const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { nodeInBundles } = require('../../../node-api/test/support/scratch_bundle');

// Runs the scenarios (see scenarios.js) in one new process started from the bundle, by default an
// application with an identifier; answers one result per scenario. The process must end normally, late
// answers of the centre and all.
// `world`, a simulated Mac's world file, is the one the process runs in.
function runScenarios(
  scenarios,
  { bundle = 'Prueba.app', entries = { CFBundleIdentifier: 'com.orvela.os.prueba' }, timeout = 60_000, world } = {},
) {
  const node = nodeInBundles(path.join(bundle, 'Contents', 'MacOS', 'node'), { [bundle]: entries });
  const script = path.join(__dirname, 'scenarios.js');
  const env = world ? { ...process.env, ORVELA_SIMULATED_MAC: world } : process.env;
  const run = spawnSync(node, [script, JSON.stringify(scenarios)], { encoding: 'utf8', timeout, env });
  if (run.status !== 0) {
    throw new Error(`the process in ${bundle} ended with ${run.status ?? run.signal}: ${run.stderr}`);
  }
  return JSON.parse(run.stdout);
}

module.exports = { runScenarios };
