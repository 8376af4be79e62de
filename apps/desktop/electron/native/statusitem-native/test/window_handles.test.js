'use strict';

// A handle names a window only by the address of one of the application's open windows' content views,
// which is compared, never followed.

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');
const { control, handleOf } = require('./support/scene');

const { applyPanelChrome, debugWindowClass } = load();

beforeEach(() => control.run('reset'));

function openPanel() {
  return control.run('openWindow', {
    className: 'NSPanel',
    contentView: { className: 'NSView', subviews: [{ className: 'NSVisualEffectView' }] },
  });
}

test('a handle that names no open window changes nothing and describes nothing', () => {
  const panel = openPanel();
  const closed = openPanel();
  control.run('closeWindow', { window: closed.window });
  const subview = control.run('window', { window: panel.window }).contentView.subviews[0].address;
  const cases = [
    { why: 'no argument', args: [] },
    { why: 'a Buffer of 7 bytes', args: [handleOf(panel, 7)] },
    { why: 'the null address', args: [Buffer.alloc(8)] },
    { why: 'the address of a view that is no content view', args: [control.windowHandle(subview)] },
    { why: "the content view of a closed window", args: [handleOf(closed)] },
    { why: 'an address nothing lives at', args: [control.windowHandle('1311768467463790320')] },
    { why: 'the address as a number', args: [Number(panel.contentView)] },
    { why: 'the address as a text', args: [panel.contentView] },
    { why: 'null', args: [null] },
    { why: 'undefined', args: [undefined] },
  ];
  const untouched = [panel, closed].map(({ window }) => control.run('window', { window }));
  for (const { why, args } of cases) {
    assert.equal(applyPanelChrome(...args), false, why);
    assert.equal(debugWindowClass(...args), null, why);
  }
  assert.deepEqual([panel, closed].map(({ window }) => control.run('window', { window })), untouched);
});

test('a handle longer than 8 bytes names the window of its first 8', () => {
  const panel = openPanel();
  assert.equal(debugWindowClass(handleOf(panel, 16)).className, 'NSPanel');
  assert.equal(applyPanelChrome(handleOf(panel, 16)), true);
});

test('a window reopened after another closed is found by its own content view only', () => {
  const first = openPanel();
  const second = openPanel();
  control.run('closeWindow', { window: first.window });
  assert.equal(debugWindowClass(handleOf(first)), null);
  assert.equal(debugWindowClass(handleOf(second)).className, 'NSPanel');
  const third = openPanel();
  assert.notEqual(third.contentView, first.contentView);
  assert.equal(debugWindowClass(handleOf(first)), null);
});
