'use strict';

// Which button is the status item's: the first window whose class name holds "StatusBar", its content view
// when that is a button, else the first "NSStatusBarButton" in its tree, depth first.

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');
const { control } = require('./support/scene');

const { styleStatusItemTitle, debugStatusItemTitle } = load();

beforeEach(() => control.run('reset'));

function button(title, className = 'NSStatusBarButton', superclass = undefined) {
  return { className, superclass, title };
}

function view(...subviews) {
  return { className: 'NSView', subviews };
}

// Opens the windows in order and answers the title of the button the module finds, or null.
function foundTitle(windows) {
  for (const window of windows) control.run('openWindow', window);
  return debugStatusItemTitle()?.text ?? null;
}

test('the status item is found by the window class and the button class', () => {
  const cases = [
    {
      why: 'the content view of the status-bar window',
      windows: [{ className: 'NSStatusBarWindow', contentView: button('content') }],
      found: 'content',
    },
    {
      why: 'a status-bar button deeper in a content view that is no button',
      windows: [{ className: 'NSStatusBarWindow', contentView: view(view(), view(button('deep'))) }],
      found: 'deep',
    },
    {
      why: 'any button class as the content view',
      windows: [{ className: 'NSStatusBarWindow', contentView: button('plain button', 'NSButton') }],
      found: 'plain button',
    },
    {
      why: 'depth first: a button inside the first subview before a later, shallower one',
      windows: [{ className: 'NSStatusBarWindow', contentView: view(view(button('inner')), button('outer')) }],
      found: 'inner',
    },
    {
      why: 'a window class without "StatusBar" is passed over',
      windows: [
        { className: 'NSWindow', contentView: button('shell window') },
        { className: 'NSStatusBarWindow', contentView: button('status item') },
      ],
      found: 'status item',
    },
    {
      why: 'the class name is matched case-sensitively',
      windows: [{ className: 'ShellStatusbarWindow', superclass: 'NSWindow', contentView: button('lower-case b') }],
      found: null,
    },
    {
      why: 'any window class holding "StatusBar" qualifies',
      windows: [{ className: 'ShellStatusBarHost', superclass: 'NSPanel', contentView: button('custom') }],
      found: 'custom',
    },
    {
      why: 'a status-bar window without the button is passed over for the next one',
      windows: [
        { className: 'NSStatusBarWindow', contentView: view(button('a button of another class', 'NSButton')) },
        { className: 'NSStatusBarWindow', contentView: null },
        { className: 'NSStatusBarWindow', contentView: view(button('second')) },
      ],
      found: 'second',
    },
    {
      why: 'deeper in the tree, the class name must be exactly "NSStatusBarButton"',
      windows: [
        {
          className: 'NSStatusBarWindow',
          contentView: view(button('subclass', 'ShellStatusBarButton', 'NSStatusBarButton')),
        },
      ],
      found: null,
    },
    {
      why: 'windows are searched in the order the system lists them',
      windows: [
        { className: 'NSStatusBarWindow', contentView: button('first') },
        { className: 'NSStatusBarWindow', contentView: button('second') },
      ],
      found: 'first',
    },
  ];
  for (const { why, windows, found } of cases) {
    control.run('reset');
    assert.equal(foundTitle(windows), found, why);
  }
});

test('the button found is the one styled', () => {
  const first = control.run('openWindow', {
    className: 'NSStatusBarWindow',
    contentView: view(button('skipped', 'NSButton')),
  });
  const second = control.run('openWindow', { className: 'NSStatusBarWindow', contentView: view(button('12:30')) });
  assert.equal(styleStatusItemTitle('#FF8800'), true);
  assert.deepEqual(control.run('window', { window: first.window }).contentView.subviews[0].attributedTitle, []);
  assert.equal(control.run('window', { window: second.window }).contentView.subviews[0].attributedTitle.length, 1);
});

test('a closed status-bar window is no longer searched', () => {
  const { window } = control.run('openWindow', { className: 'NSStatusBarWindow', contentView: button('12:30') });
  control.run('closeWindow', { window });
  assert.equal(styleStatusItemTitle('#FF8800'), false);
  assert.equal(debugStatusItemTitle(), null);
});
