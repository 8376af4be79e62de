'use strict';

// Run by a node that lives inside a scratch application bundle (see app_bundle.js). For each scenario of
// the JSON list in argv[2]: puts the simulated desktop back as a new process finds it, sets the
// notification centre up as the scenario says, calls one export as the shell does, and notes what came
// back, how long the call took and the authorisation requests the centre saw. Prints the list as JSON.
//
// A scenario: {center?: arguments of run('notificationCenter'), call: 'getStatus' | 'requestPermission',
// worker?: true to make the call from a worker thread of its own, which has ended before the scenario goes
// on, awaitAnswers?: seconds to wait after the call for every request's handler to have run, waitAfter?:
// seconds the process goes on running after the call, for answers that come later}.

const { performance } = require('node:perf_hooks');
const { Worker } = require('node:worker_threads');
const control = require(process.env.ORVELA_DESKTOP_CONTROL);

const packageDir = process.env.ORVELA_NATIVE_PACKAGE;

function sleep(milliseconds) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds);
}

function awaitAnswers(seconds) {
  const deadline = performance.now() + seconds * 1000;
  while (control.run('authorizationRequests').some((request) => !request.answered)) {
    if (performance.now() > deadline) return;
    sleep(100);
  }
}

// The package is loaded on the main thread by its first call there, so that a process whose calls all come
// from workers never loads it on its main thread.
function callOnMainThread(call) {
  const notifyPermission = require(packageDir);
  const start = performance.now();
  const value = notifyPermission[call]();
  return { value, seconds: (performance.now() - start) / 1000 };
}

// The call from a worker that loads the package itself; settles once the worker has ended.
function callFromWorker(call) {
  const script = `
    const { parentPort, workerData } = require('node:worker_threads');
    const notifyPermission = require(workerData.packageDir);
    const start = performance.now();
    const value = notifyPermission[workerData.call]();
    parentPort.postMessage({ value, seconds: (performance.now() - start) / 1000 });`;
  return new Promise((resolve, reject) => {
    const worker = new Worker(script, { eval: true, workerData: { packageDir, call } });
    let answer;
    worker.once('message', (message) => {
      answer = message;
    });
    worker.once('error', reject);
    worker.once('exit', () => resolve(answer));
  });
}

async function runAll(scenarios) {
  const results = [];
  for (const { center, call, worker, awaitAnswers: wait, waitAfter } of scenarios) {
    control.run('reset');
    if (center) control.run('notificationCenter', center);
    const { value, seconds } = worker ? await callFromWorker(call) : callOnMainThread(call);
    if (wait) awaitAnswers(wait);
    if (waitAfter) sleep(waitAfter * 1000);
    results.push({ value, seconds, requests: control.run('authorizationRequests') });
  }
  return results;
}

runAll(JSON.parse(process.argv[2])).then((results) => process.stdout.write(JSON.stringify(results)));
