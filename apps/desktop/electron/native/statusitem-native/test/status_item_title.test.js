'use strict';

const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { load } = require('../../node-api/test/support/module_package');
const { control, statusItem, statusButton } = require('./support/scene');

const { styleStatusItemTitle, debugStatusItemTitle } = load();

// The simulated system's font with digits of one width, in medium weight, at the menu bar's default size.
const mediumDigits = { name: '.SystemFont-MonospacedDigits-Medium', size: 13 };
// The label colour as drawn in the light appearance; in the dark one it is white at the same alpha.
const labelInLight = [0, 0, 0, 0.85];
const labelInDark = [1, 1, 1, 0.85];
const orange = [1, 0x88 / 255, 0, 1];

beforeEach(() => control.run('reset'));

function assertColour(actual, expected, message) {
  assert.equal(actual.length, 4, message);
  actual.forEach((component, index) => {
    assert.ok(Math.abs(component - expected[index]) < 1e-9, `${message}: ${actual} is not ${expected}`);
  });
}

// Styles a fresh "12:30" status item with `args`, and answers the colour its one run took.
function colourAfterStyling(args) {
  control.run('reset');
  const { window } = statusItem();
  assert.equal(styleStatusItemTitle(...args), true);
  const [run, ...more] = statusButton(window).attributedTitle;
  assert.deepEqual(more, []);
  assert.deepEqual({ text: run.text, font: run.font }, { text: '12:30', font: mediumDigits });
  return run.color;
}

test('a colour text names its sRGB colour; anything else gives the label colour', () => {
  const cases = [
    { why: 'with a hash', args: ['#FF8800'], colour: orange },
    { why: 'without a hash, lower case', args: ['ff8800'], colour: orange },
    { why: 'hashes and spaces around it are dropped', args: ['  ##FF8800# '], colour: orange },
    { why: 'a "0x" prefix is read as one', args: ['0x1234'], colour: [0, 0x12 / 255, 0x34 / 255, 1] },
    { why: 'digits stop at the first non-digit', args: ['12zz56'], colour: [0, 0, 0x12 / 255, 1] },
    { why: 'six characters, one of them of two bytes', args: ['#12é456'], colour: [0, 0, 0x12 / 255, 1] },
    { why: 'three digits', args: ['#fff'], colour: labelInLight },
    { why: 'seven digits', args: ['#FF88001'], colour: labelInLight },
    { why: 'no digit first', args: ['zz8800'], colour: labelInLight },
    { why: 'only hashes and spaces', args: ['# # #'], colour: labelInLight },
    { why: 'an empty text', args: [''], colour: labelInLight },
    { why: 'a number', args: [0xff8800], colour: labelInLight },
    { why: 'null', args: [null], colour: labelInLight },
    { why: 'no argument', args: [], colour: labelInLight },
    { why: 'a boxed text', args: [new String('#FF8800')], colour: labelInLight },
  ];
  for (const { why, args, colour } of cases) {
    assertColour(colourAfterStyling(args), colour, why);
  }
});

test('only the first 14 bytes of a colour text are read', () => {
  const cases = [
    { why: 'ten spaces after the colour are cut to seven', text: '#FF8800' + ' '.repeat(10), colour: orange },
    { why: 'what follows the 14th byte is never seen', text: '#FF8800' + ' '.repeat(7) + 'zz', colour: orange },
    { why: 'spaces before it push its last digit out', text: ' '.repeat(8) + '#FF8800', colour: labelInLight },
  ];
  for (const { why, text, colour } of cases) {
    assertColour(colourAfterStyling([text]), colour, why);
  }
});

test('the label colour follows the appearance the application draws in', () => {
  control.run('application', { appearance: 'NSAppearanceNameDarkAqua' });
  const { window } = statusItem();
  styleStatusItemTitle();
  assertColour(statusButton(window).attributedTitle[0].color, labelInDark, 'dark');
  assert.equal(debugStatusItemTitle().color, '#ffffff');
  control.run('application', { appearance: 'NSAppearanceNameAqua' });
  assert.equal(debugStatusItemTitle().color, '#000000');
});

test('a styled title keeps its text, its runs and their other attributes; font and colour cover all of it', () => {
  const { window } = statusItem({
    className: 'NSStatusBarButton',
    attributedTitle: [
      { text: '🕐 12:', color: [0, 0, 1, 1], other: { NSKern: '1.5' } },
      { text: '30', font: { name: 'Helvetica', size: 20 }, other: { NSParagraphStyle: 'centered' } },
    ],
  });
  assert.equal(styleStatusItemTitle('#FF8800'), true);
  const button = statusButton(window);
  assert.equal(button.title, '🕐 12:30');
  assert.deepEqual(
    button.attributedTitle.map(({ text, font, other }) => ({ text, font, other })),
    [
      { text: '🕐 12:', font: mediumDigits, other: { NSKern: '1.5' } },
      { text: '30', font: mediumDigits, other: { NSParagraphStyle: 'centered' } },
    ],
  );
  for (const run of button.attributedTitle) assertColour(run.color, orange, run.text);
});

test('a title without styled text is styled from its plain title', () => {
  const { window } = statusItem({ className: 'NSStatusBarButton', title: '3 pendientes' });
  assert.equal(styleStatusItemTitle('#FF8800'), true);
  const [run] = statusButton(window).attributedTitle;
  assert.deepEqual(
    { text: run.text, font: run.font, other: run.other },
    { text: '3 pendientes', font: mediumDigits, other: {} },
  );
  assertColour(run.color, orange, 'plain title');
});

test('a status item with an empty title is found and left as it is', () => {
  for (const contentView of [
    { className: 'NSStatusBarButton' },
    { className: 'NSStatusBarButton', title: '', attributedTitle: [] },
  ]) {
    control.run('reset');
    const { window } = statusItem(contentView);
    const before = control.run('window', { window });
    assert.equal(styleStatusItemTitle('#FF8800'), true);
    assert.deepEqual(control.run('window', { window }), before);
  }
});

test('without a status item nothing is styled or described', () => {
  const { window } = control.run('openWindow', {
    className: 'NSWindow',
    contentView: { className: 'NSStatusBarButton', title: '12:30' },
  });
  assert.equal(styleStatusItemTitle('#FF8800'), false);
  assert.equal(debugStatusItemTitle(), null);
  assert.deepEqual(statusButton(window).attributedTitle, []);
});

test('the description gives the text, and the colour and font of the first character', () => {
  const cases = [
    {
      why: 'after styling with an orange',
      title: { title: '12:30' },
      style: ['#FF8800'],
      expected: { text: '12:30', color: '#ff8800', font: mediumDigits.name },
    },
    {
      why: 'components are truncated, not rounded: 254.99 is fe',
      title: { attributedTitle: [{ text: 'a', color: [254.99 / 255, 0.5, 1 / 255, 1] }] },
      expected: { text: 'a', color: '#fe7f01', font: '' },
    },
    {
      why: 'only the first run counts',
      title: {
        attributedTitle: [
          { text: '1', color: [1, 0, 0, 1] },
          { text: '2', color: [0, 0, 1, 1], font: { name: 'Menlo', size: 11 } },
        ],
      },
      expected: { text: '12', color: '#ff0000', font: '' },
    },
    {
      why: 'a plain title has neither colour nor font',
      title: { title: 'Grabando' },
      expected: { text: 'Grabando', color: '', font: '' },
    },
    { why: 'an empty title', title: {}, expected: { text: '', color: '', font: '' } },
  ];
  for (const { why, title, style, expected } of cases) {
    control.run('reset');
    statusItem({ className: 'NSStatusBarButton', ...title });
    if (style) styleStatusItemTitle(...style);
    assert.deepEqual(debugStatusItemTitle(), expected, why);
  }
});
