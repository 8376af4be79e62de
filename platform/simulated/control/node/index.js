'use strict';

// The simulated desktop around the Node-API modules, for their tests: set the scene with `run`, call the
// module under test as the shell would, then read back with `run` what it changed. Every command and its
// arguments are described in platform/simulated/README.md.

const os = require('node:os');
const path = require('node:path');

const native = require(path.join(__dirname, 'desktop-control.node'));

// Runs a control command with JSON-able arguments; answers the command's JSON answer.
function run(command, args = null) {
  return JSON.parse(native.run(command, JSON.stringify(args)));
}

// The handle the shell passes for a window: a Buffer of `size` bytes (8 by default) starting with the
// content view's address in the machine's byte order. `address` is the decimal text the control gives.
function windowHandle(address, size = 8) {
  const handle = Buffer.alloc(Math.max(size, 8));
  if (os.endianness() === 'LE') handle.writeBigUInt64LE(BigInt(address));
  else handle.writeBigUInt64BE(BigInt(address));
  return handle.subarray(0, size);
}

module.exports = { run, windowHandle };
