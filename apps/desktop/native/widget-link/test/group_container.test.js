'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { load } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

// Containers are made in the user's data folder: here, a scratch one of this process.
const dataHome = scratchFolder('data');
process.env.XDG_DATA_HOME = dataHome;
const containers = path.join(dataHome, 'group-containers');

const { groupContainerPath } = load();

test('a group identifier gives its container folder, made readable by its owner only', () => {
  for (const group of ['TEAMID1234.orvela.os', 'g', 'ñ'.repeat(127), 'x'.repeat(255)]) {
    const container = groupContainerPath(group);
    assert.equal(container, `${containers}/${group}`, group);
    const folder = fs.statSync(container);
    assert.ok(folder.isDirectory(), group);
    assert.equal(folder.mode & 0o777, 0o700, group);
  }
});

test('an identifier is read whole, never cut to one that names another group', () => {
  const long = 'a'.repeat(300);
  assert.equal(groupContainerPath(long), null, 'too long for a folder, so no container');
  const cuts = fs.readdirSync(containers).filter((name) => long.startsWith(name));
  assert.deepEqual(cuts, []);
});

test('a text that UTF-8 cannot hold as it is arrives repaired, not refused', () => {
  assert.equal(groupContainerPath('grupo\uD800'), `${containers}/grupo\uFFFD`);
  assert.ok(fs.statSync(`${containers}/grupo\uFFFD`).isDirectory());
});

test('no container without a text that names a group', () => {
  const cases = [
    { args: [], why: 'no argument' },
    { args: [42], why: 'a number' },
    { args: [null], why: 'null' },
    { args: [undefined], why: 'undefined' },
    { args: [{ toString: () => 'g' }], why: 'an object that converts to a text' },
    { args: [Symbol('g')], why: 'a symbol' },
    { args: [''], why: 'the empty text' },
    { args: ['.'], why: 'the current folder' },
    { args: ['..'], why: 'the parent folder' },
    { args: ['../escaped'], why: 'a way out of the containers folder' },
    { args: ['team/group'], why: 'a separator' },
    { args: ['g\0../escaped'], why: 'a NUL, which would end the path early' },
  ];
  for (const { args, why } of cases) assert.equal(groupContainerPath(...args), null, why);
  assert.ok(!fs.existsSync(path.join(dataHome, 'escaped')));
});
