'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { load, callInNewProcess } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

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

// Places this very node as the executable at `executable` inside the scratch folder; the bundles named
// in `infos` (folder → Info.plist entries, or null for a bundle without one) are made around it.
function nodeIn(executable, infos) {
  for (const [bundle, entries] of Object.entries(infos)) {
    const contents = path.join(scratch, bundle, 'Contents');
    fs.mkdirSync(contents, { recursive: true });
    if (entries) fs.writeFileSync(path.join(contents, 'Info.plist'), infoPlist(entries));
  }
  const target = path.join(scratch, executable);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  try {
    fs.linkSync(process.execPath, target);
  } catch {
    fs.copyFileSync(process.execPath, target);
    fs.chmodSync(target, 0o755);
  }
  return target;
}

test('plain node runs from no bundle, so it has no identifier', () => {
  assert.equal(load().bundleIdentifier(), null);
});

test('a process inside an application bundle gets the identifier of the nearest one', () => {
  const cases = [
    {
      why: 'the identifier the Info.plist gives',
      executable: 'Prueba.app/Contents/MacOS/node',
      infos: { 'Prueba.app': { CFBundleIdentifier: 'com.orvela.os.prueba' } },
      expected: 'com.orvela.os.prueba',
    },
    {
      why: 'the nearest enclosing bundle, not the outer one',
      executable: 'Fuera.app/Contents/Frameworks/Dentro.app/Contents/MacOS/node',
      infos: {
        'Fuera.app': { CFBundleIdentifier: 'com.orvela.os.fuera' },
        'Fuera.app/Contents/Frameworks/Dentro.app': { CFBundleIdentifier: 'com.orvela.os.dentro' },
      },
      expected: 'com.orvela.os.dentro',
    },
    {
      why: 'an Info.plist without the key',
      executable: 'SinClave.app/Contents/MacOS/node',
      infos: { 'SinClave.app': { CFBundleName: 'Sin clave' } },
      expected: null,
    },
    {
      why: 'an identifier that is not a text',
      executable: 'Numero.app/Contents/MacOS/node',
      infos: { 'Numero.app': { CFBundleIdentifier: 7 } },
      expected: null,
    },
    {
      why: 'a bundle without an Info.plist',
      executable: 'SinInfo.app/Contents/MacOS/node',
      infos: { 'SinInfo.app': null },
      expected: null,
    },
  ];
  for (const { why, executable, infos, expected } of cases) {
    const execPath = nodeIn(executable, infos);
    assert.deepEqual(callInNewProcess('bundleIdentifier', [], { execPath }), { value: expected }, why);
  }
});
