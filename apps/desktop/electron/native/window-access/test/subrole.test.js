'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');

const control = require(process.env.ORVELA_DESKTOP_CONTROL);
const { setAccessibilitySubrole } = load();

let window;
let handle;
beforeEach(() => {
  control.run('reset');
  const opened = control.run('openWindow', { className: 'NSPanel' });
  window = opened.window;
  handle = control.windowHandle(opened.contentView);
});

const subroleOf = (id) => control.run('window', { window: id }).accessibilitySubrole;

test('the window takes the subrole as given, cut to its first 62 bytes', () => {
  const cases = [
    { subrole: 'AXFloatingWindow', set: 'AXFloatingWindow' },
    { subrole: 'AXNotAnySubroleTheSystemKnows', set: 'AXNotAnySubroleTheSystemKnows' },
    { subrole: 'AX' + 'x'.repeat(68), set: 'AX' + 'x'.repeat(60) },
    { subrole: 'x'.repeat(62), set: 'x'.repeat(62) },
    { subrole: 'ñ'.repeat(35), set: 'ñ'.repeat(31), why: 'never part of a character' },
  ];
  for (const { subrole, set, why } of cases) {
    assert.equal(setAccessibilitySubrole(handle, subrole), true, why ?? subrole);
    assert.equal(subroleOf(window), set, why ?? subrole);
  }
});

test('a handle whose Buffer holds more than the address names the same window', () => {
  const longer = Buffer.concat([handle, Buffer.alloc(8, 0xff)]);
  assert.equal(setAccessibilitySubrole(longer, 'AXDialog'), true);
  assert.equal(subroleOf(window), 'AXDialog');
});

test('without a window and a subrole, nothing is set', () => {
  const { contentView: closedView, window: closed } = control.run('openWindow', { className: 'NSWindow' });
  control.run('closeWindow', { window: closed });
  const cases = [
    { why: 'one argument', args: [handle] },
    { why: 'no argument', args: [] },
    { why: 'an empty subrole', args: [handle, ''] },
    { why: 'a subrole that is not a text', args: [handle, 7] },
    { why: 'a boxed text', args: [handle, new String('AXDialog')] },
    { why: 'a null subrole', args: [handle, null] },
    { why: 'an address of no window', args: [control.windowHandle('4096'), 'AXDialog'] },
    { why: 'a handle of 7 bytes', args: [handle.subarray(0, 7), 'AXDialog'] },
    { why: 'a window since closed', args: [control.windowHandle(closedView), 'AXDialog'] },
    { why: 'the handle as a number', args: [Number(handle.readBigUInt64LE()), 'AXDialog'] },
  ];
  for (const { why, args } of cases) {
    assert.equal(setAccessibilitySubrole(...args), false, why);
    assert.equal(subroleOf(window), null, why);
  }
});
