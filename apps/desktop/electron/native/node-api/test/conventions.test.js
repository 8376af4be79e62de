'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const os = require('node:os');

const probe = require(process.env.ORVELA_CONVENTIONS_PROBE);

// A window handle as the shell makes one: the address in the machine's byte order, in a Buffer of `length`.
function handle(address, length = 8) {
  const buffer = Buffer.alloc(length);
  if (length >= 8) {
    if (os.endianness() === 'LE') buffer.writeBigUInt64LE(address);
    else buffer.writeBigUInt64BE(address);
  }
  return buffer;
}

test('the host reports how many arguments were passed, beyond the slots read too', () => {
  const cases = [[], [1], [1, 2], [1, 2, 3, 4, 5], [undefined]];
  for (const args of cases) assert.equal(probe.argumentsPassed(...args), args.length, JSON.stringify(args));
});

test('a fixed-size read keeps at most the size less one byte, and never part of a character', () => {
  const cases = [
    { text: '#FF8800' + ' '.repeat(10), size: 15, read: '#FF8800       ' },
    { text: 'alignment', size: 24, read: 'alignment' },
    { text: 'x'.repeat(30), size: 24, read: 'x'.repeat(23) },
    { text: 'añil', size: 3, read: 'a' },
    { text: 'añil', size: 4, read: 'añ' },
    // Either side of the largest buffer read on the stack, and well past it.
    { text: 'x'.repeat(100), size: 64, read: 'x'.repeat(63) },
    { text: 'x'.repeat(100), size: 65, read: 'x'.repeat(64) },
    { text: 'ñ'.repeat(100), size: 65, read: 'ñ'.repeat(32) },
    { text: 'x'.repeat(300), size: 257, read: 'x'.repeat(256) },
    { text: '', size: 15, read: null },
    { text: 42, size: 15, read: null },
    { text: null, size: 15, read: null },
    { text: new String('boxed'), size: 15, read: null },
  ];
  for (const { text, size, read } of cases) {
    assert.equal(probe.fixedString(text, size), read, `${JSON.stringify(text)} in ${size}`);
  }
});

test('a whole read takes the text at any length', () => {
  const cases = [
    { text: 'g'.repeat(300), read: 'g'.repeat(300) },
    { text: 'ñ'.repeat(100000), read: 'ñ'.repeat(100000) },
    { text: 'a\0b', read: 'a\0b' },
    { text: 'grupo\uD800', read: 'grupo\uFFFD' },
    { text: '\uDC00\uD800', read: '\uFFFD\uFFFD' },
    { text: '', read: null },
    { text: 42, read: null },
    { text: undefined, read: null },
  ];
  for (const { text, read } of cases) assert.equal(probe.wholeString(text), read, JSON.stringify(text));
});

test('a window handle is the address in the first 8 bytes of a Buffer', () => {
  const cases = [
    { why: 'an address', value: handle(0x7f3a12345670n), address: '0x00007f3a12345670' },
    { why: 'bytes after the first 8 are not part of it', value: handle(0x10n, 16).fill(0xff, 8), address: '0x0000000000000010' },
    { why: 'a Buffer of 7 bytes', value: Buffer.alloc(7, 0xff), address: null },
    { why: 'the null address', value: handle(0n), address: null },
    { why: 'not a Buffer', value: [1, 2, 3, 4, 5, 6, 7, 8], address: null },
    { why: 'a number', value: 0x7f3a12345670, address: null },
    { why: 'nothing', value: undefined, address: null },
  ];
  for (const { why, value, address } of cases) assert.equal(probe.handleAddress(value), address, why);
});

test('a handle is never followed: an address of no window of the application is no window', () => {
  for (const address of [1n, 0xdeadbeefn, 0x7f3a12345670n, 0xffffffffffffffffn]) {
    assert.equal(probe.resolvesWindow(handle(address)), false, address.toString(16));
  }
  assert.equal(probe.resolvesWindow(Buffer.alloc(7, 0xff)), false);
});

test('results are made as the values JavaScript expects', () => {
  const made = probe.results();
  assert.deepEqual(Object.entries(made), [
    ['text', 'añil'],
    ['yes', true],
    ['no', false],
    ['nothing', null],
    ['absent', undefined],
    ['count', 4294967295],
  ]);
});

test('a result is made without running JavaScript: setters on Object.prototype neither run nor hide it', () => {
  const expected = Object.entries(probe.results());
  let ran = 0;
  const setter = {
    set() {
      ran += 1;
      throw new Error('a setter of the shell');
    },
    configurable: true,
  };
  for (const [name] of expected) Object.defineProperty(Object.prototype, name, setter);
  let made;
  try {
    made = probe.results();
  } finally {
    for (const [name] of expected) delete Object.prototype[name];
  }
  assert.equal(ran, 0);
  assert.deepEqual(Object.entries(made), expected);
  assert.deepEqual(Object.getOwnPropertyDescriptor(made, 'text'), {
    value: 'añil',
    writable: true,
    enumerable: true,
    configurable: true,
  });
});

test('an exception inside a call becomes the call’s failure value, never a JavaScript exception', () => {
  assert.equal(probe.undefinedWhenOutOfMemory(), undefined);
  assert.equal(probe.nullWhenOutOfMemory(), null);
  assert.equal(probe.falseWhenOutOfMemory(), false);
});

test('functions are added by assignment or by a method descriptor, each under its name', () => {
  for (const name of ['argumentsPassed', 'fixedString']) {
    const descriptor = Object.getOwnPropertyDescriptor(probe, name);
    assert.deepEqual(
      { writable: descriptor.writable, enumerable: descriptor.enumerable, configurable: descriptor.configurable },
      { writable: true, enumerable: true, configurable: true },
      name,
    );
    assert.equal(descriptor.value.name, name, 'named with the length given or measured by the host');
  }
  const method = Object.getOwnPropertyDescriptor(probe, 'defined');
  assert.deepEqual(
    { writable: method.writable, enumerable: method.enumerable, configurable: method.configurable },
    { writable: false, enumerable: false, configurable: false },
  );
  assert.equal(method.value(), true);
});
