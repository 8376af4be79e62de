'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { load, scratchFolder } = require('../../node-api/test/support/module_package');
const { control, apps, screenWindow, setScene } = require('./support/scene');

const { returnActivationToFrontApp } = load();

// What handing activation to `pid` asks of the system from macOS 14 on (the default world is 15.0.0).
const handedTo = (pid) => [
  { request: 'yield', pid },
  { request: 'activate', pid, options: 0 },
];

test('activation goes to the application whose ordinary window is in front', () => {
  const { editor, menuExtra, quit, agent, stubborn } = apps;
  const cases = [
    { why: 'its window is the frontmost', screen: [screenWindow(editor), screenWindow('own')] },
    { why: 'an accessory application in front is passed over', screen: [screenWindow(menuExtra), screenWindow(editor)] },
    { why: 'a background-only application in front is passed over', screen: [screenWindow(agent), screenWindow(editor)] },
    { why: 'an application that has quit is passed over', screen: [screenWindow(quit), screenWindow(editor)] },
    { why: 'a window of no application is passed over', screen: [screenWindow(4242), screenWindow(editor)] },
    { why: 'an invisible window in front is ignored', screen: [screenWindow('own', { alpha: 0 }), screenWindow(editor)] },
    { why: 'a window above the normal level is ignored', screen: [screenWindow('own', { layer: 25 }), screenWindow(editor)] },
    { why: 'a window below the normal level is ignored', screen: [screenWindow('own', { layer: -20 }), screenWindow(editor)] },
    {
      why: 'a desktop element is not in the list asked for',
      screen: [screenWindow('own', { desktopElement: true }), screenWindow(editor)],
    },
    {
      why: 'a window without the keys its tests need is skipped',
      screen: [
        screenWindow('own', { layer: undefined }),
        screenWindow('own', { alpha: undefined }),
        screenWindow(stubborn, { ownerPID: undefined }),
        screenWindow(editor),
      ],
    },
    { why: 'only the first activatable application is asked', screen: [screenWindow(editor), screenWindow(stubborn)] },
  ];
  for (const { why, screen } of cases) {
    const handle = setScene({ screen });
    assert.equal(returnActivationToFrontApp(handle), true, why);
    assert.deepEqual(control.run('activationLog'), handedTo(editor), why);
  }
});

test('with no other application in front, nothing is asked of any', () => {
  const cases = [
    { why: 'the own window is in front of the others', screen: [screenWindow('own'), screenWindow(apps.editor)] },
    { why: 'no window on screen', screen: [] },
    { why: 'only applications that cannot be activated', screen: [screenWindow(apps.menuExtra), screenWindow(apps.quit)] },
    { why: 'the window list cannot be had', screen: null },
  ];
  for (const { why, screen } of cases) {
    assert.equal(returnActivationToFrontApp(setScene({ screen })), false, why);
    assert.deepEqual(control.run('activationLog'), [], why);
  }
});

test('an application that refuses activation makes the call answer false', () => {
  const handle = setScene({ screen: [screenWindow(apps.stubborn), screenWindow(apps.editor)] });
  assert.equal(returnActivationToFrontApp(handle), false);
  assert.deepEqual(control.run('activationLog'), handedTo(apps.stubborn));
});

test('there is activation to hand back only while this window is the active application’s key window', () => {
  const cases = [
    { why: 'the application is not active', scene: { active: false } },
    { why: 'another of its windows is key', scene: { key: 'other' } },
    { why: 'none of its windows is key', scene: { key: null } },
  ];
  for (const { why, scene } of cases) {
    assert.equal(returnActivationToFrontApp(setScene(scene)), false, why);
    assert.deepEqual(control.run('activationLog'), [], why);
  }
});

test('a handle that names no window of the application hands nothing back', () => {
  const handle = setScene();
  const cases = [
    { why: 'no argument', args: [] },
    { why: 'an address of no window', args: [control.windowHandle('4096')] },
    { why: 'a handle of 7 bytes', args: [handle.subarray(0, 7)] },
    { why: 'not a Buffer', args: [Array.from(handle)] },
    { why: 'null', args: [null] },
  ];
  for (const { why, args } of cases) assert.equal(returnActivationToFrontApp(...args), false, why);
  assert.deepEqual(control.run('activationLog'), []);
  assert.equal(returnActivationToFrontApp(handle), true, 'the same scene with the real handle');
});

// The system version is the simulated Mac's, fixed for the life of a process: each version runs in one of its
// own, started with a world that says it.
const worlds = scratchFolder('worlds');
function handBackOn(world, scene) {
  const file = path.join(worlds, `world-${fs.readdirSync(worlds).length}.json`);
  fs.writeFileSync(file, JSON.stringify(world));
  const run = spawnSync(process.execPath, [path.join(__dirname, 'support', 'hand_back.js'), JSON.stringify(scene)], {
    env: { ...process.env, ORVELA_SIMULATED_MAC: file },
    encoding: 'utf8',
  });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

test('before macOS 14 the other application is activated ignoring others; from 14 on this one yields first', () => {
  const cases = [
    { version: '13.6.0', requests: [{ request: 'activate', pid: apps.editor, options: 2 }] },
    { version: '13.99.99', requests: [{ request: 'activate', pid: apps.editor, options: 2 }] },
    { version: '14.0', requests: handedTo(apps.editor) },
    { version: '14.5.1', requests: handedTo(apps.editor) },
  ];
  for (const { version, requests } of cases) {
    const answer = handBackOn({ system: { macOSVersion: version } }, { screen: [[apps.editor]] });
    assert.deepEqual(answer, { returned: true, requests }, version);
  }
});

test('an application the world lists as running takes activation like any regular one', () => {
  const world = { accessibility: { applications: [{ bundleId: 'com.example.notas', pid: 777 }] } };
  const answer = handBackOn(world, { applications: [], screen: [[777], ['own']] });
  assert.deepEqual(answer, { returned: true, requests: handedTo(777) });
});
