'use strict';

// Run in a process of its own (whose world may be another Mac): sets the scene of argv[2] (JSON, with
// screen windows given as [owner, changes] pairs), calls returnActivationToFrontApp once, and prints the
// result and the activation requests as JSON.

const windowAccess = require(process.env.ORVELA_NATIVE_PACKAGE);
const { control, screenWindow, setScene } = require('./scene');

const scene = JSON.parse(process.argv[2]);
const handle = setScene({ ...scene, screen: scene.screen.map(([owner, changes]) => screenWindow(owner, changes)) });
const returned = windowAccess.returnActivationToFrontApp(handle);
process.stdout.write(JSON.stringify({ returned, requests: control.run('activationLog') }));
