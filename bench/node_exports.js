'use strict';

// Each export of the five Node-API modules against its function in the trivial addon (trivial_addon.cpp),
// per call, on a simulated desktop set up as the shell has it. Run by node_exports.sh, which builds what
// it needs and names it in the environment.
//
// A round times, for each export, a batch of calls of the floor, two of the export and one more of the
// floor, each on a fresh scene, and takes the ratio of their sums; CPU time (user+system of this process)
// and wall time are kept apart. The result is the median of the rounds' ratios, with their range.
//
// Usage: node node_exports.js [ROUNDS]   (default 15)

const path = require('node:path');

const rounds = Number(process.argv[2] ?? 15);
const packages = process.env.ORVELA_NATIVE_PACKAGES;
const floor = require(process.env.ORVELA_TRIVIAL_ADDON);
const control = require(process.env.ORVELA_DESKTOP_CONTROL);

const modules = Object.fromEntries(
  ['statusitem-native', 'notify-permission', 'window-access', 'haptic-feedback', 'widget-link'].map((name) => [
    name,
    require(path.join(packages, name)),
  ]),
);

// The desktop every call finds: the application active with its status item and a panel (a plain content
// view holding a visual-effect view, as the shell's panels are), the panel key, and another application's
// window in front of everything else on screen.
function setScene() {
  control.run('reset');
  control.run('application', { active: true });
  control.run('openWindow', {
    className: 'NSStatusBarWindow',
    contentView: { className: 'NSStatusBarButton', title: '12:30' },
  });
  const panel = control.run('openWindow', {
    className: 'NSPanel',
    styleMask: 0x80,
    contentView: { className: 'NSView', subviews: [{ className: 'NSVisualEffectView' }] },
  });
  control.run('keyWindow', { window: panel.window });
  control.run('runningApplications', [{ pid: 501 }]);
  control.run('screenWindows', [{ layer: 0, alpha: 1, ownerPID: 501 }]);
  return control.windowHandle(panel.contentView);
}

// Each export with the arguments it is called with, given the panel's handle.
const calls = [
  ['haptic-feedback', 'perform', () => ['generic']],
  ['statusitem-native', 'styleStatusItemTitle', () => ['#FF8800']],
  ['statusitem-native', 'applyPanelChrome', (panel) => [panel, 10]],
  ['statusitem-native', 'isApplicationActive', () => []],
  ['statusitem-native', 'debugStatusItemTitle', () => []],
  ['statusitem-native', 'debugWindowClass', (panel) => [panel]],
  ['window-access', 'setAccessibilitySubrole', (panel) => [panel, 'AXFloatingWindow']],
  ['window-access', 'returnActivationToFrontApp', (panel) => [panel]],
  ['widget-link', 'reloadAll', () => []],
  ['widget-link', 'bundleIdentifier', () => []],
  ['widget-link', 'groupContainerPath', () => ['TEAMID1234.orvela.os']],
  ['widget-link', 'supportsDesktopWidgets', () => []],
  ['notify-permission', 'getStatus', () => []],
  ['notify-permission', 'requestPermission', () => []],
];

// Floor and export are called from this one loop, so that both pay the same for the call from JavaScript.
function callRepeatedly(fn, args, times) {
  const [first, second] = args;
  if (args.length === 0) for (let i = 0; i < times; i += 1) fn();
  else if (args.length === 1) for (let i = 0; i < times; i += 1) fn(first);
  else for (let i = 0; i < times; i += 1) fn(first, second);
}

// Nanoseconds per call, of CPU and of wall time.
function timeCalls(fn, args, times) {
  const cpuBefore = process.cpuUsage();
  const wallBefore = process.hrtime.bigint();
  callRepeatedly(fn, args, times);
  const wall = Number(process.hrtime.bigint() - wallBefore);
  const cpu = process.cpuUsage(cpuBefore);
  return { cpu: ((cpu.user + cpu.system) * 1000) / times, wall: wall / times };
}

// Enough calls for the floor to take about 2 ms, which the clocks resolve well, and few enough that what
// the simulated desktop notes of them (activation requests, haptic patterns) stays small.
function batchSize(fn, args) {
  let times = 1000;
  while (timeCalls(fn, args, times).wall * times < 2e6 && times < 1e8) times *= 2;
  return times;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const firstScene = setScene();
const measured = calls.map(([moduleName, name, argumentsFor]) => {
  const exported = modules[moduleName][name];
  const trivial = floor[name];
  const times = batchSize(trivial, argumentsFor(firstScene));
  callRepeatedly(exported, argumentsFor(firstScene), times);
  return { name, exported, trivial, argumentsFor, times, rounds: [] };
});

// Each batch starts on a fresh scene, so that none finds what the one before left behind (activation
// requests noted, a title restyled).
function timeOnFreshScene(fn, argumentsFor, times) {
  return timeCalls(fn, argumentsFor(setScene()), times);
}

for (let round = 0; round < rounds; round += 1) {
  for (const entry of measured) {
    const { exported, trivial, argumentsFor, times } = entry;
    const samples = [
      timeOnFreshScene(trivial, argumentsFor, times),
      timeOnFreshScene(exported, argumentsFor, times),
      timeOnFreshScene(exported, argumentsFor, times),
      timeOnFreshScene(trivial, argumentsFor, times),
    ];
    const sum = (indexes, clock) => indexes.reduce((total, index) => total + samples[index][clock], 0);
    entry.rounds.push({
      floor: sum([0, 3], 'wall') / 2,
      call: sum([1, 2], 'wall') / 2,
      cpu: sum([1, 2], 'cpu') / sum([0, 3], 'cpu'),
      wall: sum([1, 2], 'wall') / sum([0, 3], 'wall'),
    });
  }
}

const goal = 2;
const figure = (values) =>
  `${median(values).toFixed(2)} (${Math.min(...values).toFixed(2)}–${Math.max(...values).toFixed(2)})`;
console.log(`Node ${process.version}, ${rounds} rounds; goal: each ratio at most ${goal}`);
console.log(['export', 'floor ns', 'export ns', 'CPU ratio (range)', 'wall ratio (range)', ''].join('\t'));
for (const { name, rounds: results } of measured) {
  const cpu = median(results.map((result) => result.cpu));
  const wall = median(results.map((result) => result.wall));
  console.log(
    [
      name,
      median(results.map((result) => result.floor)).toFixed(0),
      median(results.map((result) => result.call)).toFixed(0),
      figure(results.map((result) => result.cpu)),
      figure(results.map((result) => result.wall)),
      Math.max(cpu, wall) <= goal ? 'met' : 'missed',
    ].join('\t'),
  );
}
