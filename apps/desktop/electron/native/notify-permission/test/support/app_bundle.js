'use strict';

// Scratch application bundles with this very node as their executable, so that the module runs in a
// process whose main bundle the test chooses, as the shell's process runs in the application's.

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { scratchFolder } = require('../../../node-api/test/support/module_package');

const scratch = scratchFolder('bundles');

function infoPlist(entries) {
  const body = Object.entries(entries)
    .map(([key, value]) =>
      typeof value === 'number'
        ? `<key>${key}</key><integer>${value}</integer>`
        : `<key>${key}</key><string>${value}</string>`,
    )
    .join('');
  return `<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>${body}</dict></plist>`;
}

// A node at `bundle`/Contents/MacOS/node, the bundle's Info.plist holding `entries` (none when null).
function nodeInBundle(bundle, entries) {
  const contents = path.join(scratch, bundle, 'Contents');
  fs.mkdirSync(path.join(contents, 'MacOS'), { recursive: true });
  if (entries) fs.writeFileSync(path.join(contents, 'Info.plist'), infoPlist(entries));
  const executable = path.join(contents, 'MacOS', 'node');
  if (!fs.existsSync(executable)) {
    try {
      fs.linkSync(process.execPath, executable);
    } catch {
      fs.copyFileSync(process.execPath, executable);
      fs.chmodSync(executable, 0o755);
    }
  }
  return executable;
}

// Runs the scenarios (see scenarios.js) in one new process started from the bundle, by default an
// application with an identifier; answers one result per scenario. The process must end normally, late
// answers of the centre and all.
function runScenarios(
  scenarios,
  { bundle = 'Prueba.app', entries = { CFBundleIdentifier: 'com.orvela.os.prueba' }, timeout = 60_000 } = {},
) {
  const script = path.join(__dirname, 'scenarios.js');
  const run = spawnSync(nodeInBundle(bundle, entries), [script, JSON.stringify(scenarios)], {
    encoding: 'utf8',
    timeout,
  });
  if (run.status !== 0) {
    throw new Error(`the process in ${bundle} ended with ${run.status ?? run.signal}: ${run.stderr}`);
  }
  return JSON.parse(run.stdout);
}

module.exports = { runScenarios };
