'use strict';

// Scratch application bundles with this very node as their executable, so that a module runs in a process
// whose main bundle (and the bundles around it) the test chooses, as the shell's process runs in the
// application's.

const fs = require('node:fs');
const path = require('node:path');
const { scratchFolder } = require('./module_package');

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

// Places this very node at `executable`, a path inside the scratch folder, and makes the bundles named in
// `bundles` (folder → Info.plist entries, or null for a bundle without one) around it. Answers the
// executable's full path. A node placed there before is kept: it may be a link to this very node, which a
// copy over it would truncate.
function nodeInBundles(executable, bundles) {
  for (const [bundle, entries] of Object.entries(bundles)) {
    const contents = path.join(scratch, bundle, 'Contents');
    fs.mkdirSync(contents, { recursive: true });
    if (entries) fs.writeFileSync(path.join(contents, 'Info.plist'), infoPlist(entries));
  }
  const target = path.join(scratch, executable);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  if (!fs.existsSync(target)) {
    try {
      fs.linkSync(process.execPath, target);
    } catch {
      fs.copyFileSync(process.execPath, target);
      fs.chmodSync(target, 0o755);
    }
  }
  return target;
}

module.exports = { nodeInBundles };
