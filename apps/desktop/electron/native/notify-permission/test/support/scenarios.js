'use strict';

// Run by a node that lives inside a scratch application bundle (see app_bundle.js). For each scenario of
// the JSON list in argv[2]: puts the simulated desktop back as a new process finds it, sets the
// notification centre up as the scenario says, calls one export as the shell does, and notes what came
// back, how long the call took and the authorisation requests the centre saw. Prints the list as JSON.
//
// A scenario: {center?: arguments of run('notificationCenter'), call: 'getStatus' | 'requestPermission',
// awaitAnswers?: seconds to wait after the call for every request's handler to have run}.

const { performance } = require('node:perf_hooks');
const control = require(process.env.ORVELA_DESKTOP_CONTROL);
const notifyPermission = require(process.env.ORVELA_NATIVE_PACKAGE);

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

const results = JSON.parse(process.argv[2]).map(({ center, call, awaitAnswers: wait }) => {
  control.run('reset');
  if (center) control.run('notificationCenter', center);
  const start = performance.now();
  const value = notifyPermission[call]();
  const seconds = (performance.now() - start) / 1000;
  if (wait) awaitAnswers(wait);
  return { value, seconds, requests: control.run('authorizationRequests') };
});
process.stdout.write(JSON.stringify(results));
