'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');
const { control, handleOf } = require('./support/scene');

const { debugWindowClass, isApplicationActive } = load();

beforeEach(() => control.run('reset'));

test('a window is described by its class, whether it is a panel, and its style mask', () => {
  const cases = [
    {
      why: 'a non-activating panel',
      window: { className: 'NSPanel', styleMask: 0x80 },
      expected: { className: 'NSPanel', isPanel: true, styleMask: 0x80, nonActivating: true },
    },
    {
      why: 'a panel with a title bar, closable, miniaturizable and resizable',
      window: { className: 'NSPanel', styleMask: 0x0f },
      expected: { className: 'NSPanel', isPanel: true, styleMask: 0x0f, nonActivating: false },
    },
    {
      why: 'a window',
      window: { className: 'NSWindow', styleMask: 0x0f },
      expected: { className: 'NSWindow', isPanel: false, styleMask: 0x0f, nonActivating: false },
    },
    {
      why: 'the bit alone counts, on a window too',
      window: { className: 'NSWindow', styleMask: 0x8f },
      expected: { className: 'NSWindow', isPanel: false, styleMask: 0x8f, nonActivating: true },
    },
    {
      why: 'a subclass of a subclass of NSPanel is a panel, named by its own class',
      window: { className: 'ShellHUDPanel', superclass: 'ShellPanel' },
      expected: { className: 'ShellHUDPanel', isPanel: true, styleMask: 0, nonActivating: false },
      declare: { className: 'ShellPanel', superclass: 'NSPanel' },
    },
    {
      why: 'a subclass of NSWindow is no panel',
      window: { className: 'ElectronNSWindow', superclass: 'NSWindow', styleMask: 0x80 },
      expected: { className: 'ElectronNSWindow', isPanel: false, styleMask: 0x80, nonActivating: true },
    },
    {
      why: 'the style mask is reported in 32 bits',
      window: { className: 'NSPanel', styleMask: 2 ** 32 + 0x81 },
      expected: { className: 'NSPanel', isPanel: true, styleMask: 0x81, nonActivating: true },
    },
  ];
  for (const { why, window, expected, declare } of cases) {
    control.run('reset');
    if (declare) control.run('openWindow', declare);
    assert.deepEqual(debugWindowClass(handleOf(control.run('openWindow', window))), expected, why);
  }
});

test('the application is active only while the system says so', () => {
  assert.equal(isApplicationActive(), false);
  control.run('application', { active: true });
  assert.equal(isApplicationActive(), true);
  control.run('application', { active: false });
  assert.equal(isApplicationActive(), false);
});
