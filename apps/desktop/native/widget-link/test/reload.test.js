'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { load } = require('./support/package_under_test');
const { scratchFolder } = require('./support/scratch_folder');

// The widget host's socket lives in the runtime folder: here, a scratch one of this process.
const runtimeDir = scratchFolder('runtime');
process.env.XDG_RUNTIME_DIR = runtimeDir;
const socketPath = path.join(runtimeDir, 'orvela-widget-host.sock');

const { reloadAll } = load();

// A socket like the widget host's at its place, that reads what arrives ("read") or never does ("hold").
// Resolves once it is bound, to the listener and its output lines.
async function listen(mode) {
  const listener = spawn(process.env.ORVELA_DATAGRAM_LISTENER, [socketPath, mode], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const lines = readline.createInterface({ input: listener.stdout })[Symbol.asyncIterator]();
  assert.deepEqual(await lines.next(), { value: 'listening', done: false });
  return { listener, lines };
}

async function stop(listener) {
  listener.stdin.end();
  await once(listener, 'exit');
}

test('with nobody listening the request is dropped, and the answer is undefined', async () => {
  assert.equal(reloadAll(), undefined, 'no socket at all');
  const { listener } = await listen('read');
  listener.kill('SIGKILL');
  await once(listener, 'exit');
  assert.ok(fs.existsSync(socketPath), 'the socket of a host that ended is left behind');
  assert.equal(reloadAll('arguments', 'are', 'not', 'read'), undefined, 'a socket nobody listens on');
  fs.rmSync(socketPath);
});

test('a listening widget host receives one request per call', async () => {
  const { listener, lines } = await listen('read');
  assert.equal(reloadAll(), undefined);
  assert.equal(reloadAll(), undefined);
  assert.deepEqual(await lines.next(), { value: 'reloadAllTimelines', done: false });
  assert.deepEqual(await lines.next(), { value: 'reloadAllTimelines', done: false });
  await stop(listener);
});

test('a widget host that reads nothing never holds the caller up', async () => {
  const { listener } = await listen('hold');
  // Far more requests than a socket's queue holds: a blocking send would wait here for ever.
  for (let i = 0; i < 5000; i += 1) assert.equal(reloadAll(), undefined);
  await stop(listener);
});
