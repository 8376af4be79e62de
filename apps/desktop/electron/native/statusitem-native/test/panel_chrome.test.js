'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');
const { control, handleOf } = require('./support/scene');

const { applyPanelChrome } = load();

// NSVisualEffectState: follows the window's active state 0, active 1.
const followsWindow = 0;
const active = 1;

beforeEach(() => control.run('reset'));

function openPanel(contentView) {
  return control.run('openWindow', { className: 'NSPanel', styleMask: 0x80, contentView });
}

function stateOf(opened) {
  return control.run('window', { window: opened.window });
}

test('the corner radius is the one asked for when it is a number of 0 or more, else 12', () => {
  const cases = [
    { why: 'none given', args: [], radius: 12 },
    { why: 'negative', args: [-4], radius: 12 },
    { why: 'NaN', args: [NaN], radius: 12 },
    { why: 'not a number', args: ['8'], radius: 12 },
    { why: 'undefined', args: [undefined], radius: 12 },
    { why: 'zero gives square corners', args: [0], radius: 0 },
    { why: 'a fraction', args: [6.5], radius: 6.5 },
  ];
  for (const { why, args, radius } of cases) {
    control.run('reset');
    const panel = openPanel({ className: 'NSView' });
    assert.equal(applyPanelChrome(handleOf(panel), ...args), true, why);
    const { contentView } = stateOf(panel);
    assert.deepEqual({ wantsLayer: contentView.wantsLayer, layer: contentView.layer }, {
      wantsLayer: true,
      layer: { cornerRadius: radius, masksToBounds: true },
    }, why);
  }
});

test('the window becomes non-opaque and its shadow is recomputed, each time', () => {
  const panel = openPanel({ className: 'NSView' });
  assert.deepEqual(
    { opaque: stateOf(panel).opaque, shadowInvalidations: stateOf(panel).shadowInvalidations },
    { opaque: true, shadowInvalidations: 0 },
  );
  applyPanelChrome(handleOf(panel));
  applyPanelChrome(handleOf(panel), 4);
  const { opaque, shadowInvalidations, contentView } = stateOf(panel);
  assert.deepEqual({ opaque, shadowInvalidations }, { opaque: false, shadowInvalidations: 2 });
  assert.equal(contentView.layer.cornerRadius, 4);
});

test('the first visual-effect view of the tree, depth first, is rounded the same and made active', () => {
  const panel = openPanel({
    className: 'NSView',
    subviews: [
      { className: 'NSView', subviews: [{ className: 'ShellVibrancy', superclass: 'NSVisualEffectView' }] },
      { className: 'NSVisualEffectView' },
    ],
  });
  assert.equal(applyPanelChrome(handleOf(panel), 10), true);
  const [holder, later] = stateOf(panel).contentView.subviews;
  const [first] = holder.subviews;
  assert.deepEqual(
    { wantsLayer: first.wantsLayer, layer: first.layer, state: first.visualEffectState },
    { wantsLayer: true, layer: { cornerRadius: 10, masksToBounds: true }, state: active },
  );
  assert.deepEqual({ holder: holder.layer, later: later.layer }, { holder: null, later: null });
  assert.equal(later.visualEffectState, followsWindow);
});

test('a content view that is itself a visual-effect view is the one made active', () => {
  const panel = openPanel({ className: 'NSVisualEffectView', subviews: [{ className: 'NSVisualEffectView' }] });
  applyPanelChrome(handleOf(panel), 0);
  const { contentView } = stateOf(panel);
  assert.deepEqual(
    { layer: contentView.layer, state: contentView.visualEffectState },
    { layer: { cornerRadius: 0, masksToBounds: true }, state: active },
  );
  assert.equal(contentView.subviews[0].visualEffectState, followsWindow);
});

test('a window without a visual-effect view gets its rounded content view only', () => {
  const panel = control.run('openWindow', {
    className: 'NSWindow',
    contentView: { className: 'NSView', subviews: [{ className: 'NSButton', title: 'OK' }] },
  });
  assert.equal(applyPanelChrome(handleOf(panel)), true);
  const { contentView, opaque } = stateOf(panel);
  assert.equal(contentView.layer.cornerRadius, 12);
  assert.equal(contentView.subviews[0].layer, null);
  assert.equal(opaque, false);
});
