'use strict';

// The desktop around returnActivationToFrontApp: the application with two windows of its own, the other
// running applications, and the window server's on-screen list, front to back. Used by the tests and, for
// the runs on other system versions, by hand_back.js in a process of its own.

const control = require(process.env.ORVELA_DESKTOP_CONTROL);

// The other applications, one of each kind the module must tell apart.
const apps = {
  editor: 501, // regular, accepts activation
  menuExtra: 502, // accessory
  quit: 503, // regular, but terminated
  stubborn: 504, // regular, refuses activation
  agent: 505, // prohibited (background only)
};
const runningApplications = [
  { pid: apps.editor },
  { pid: apps.menuExtra, activationPolicy: 1 },
  { pid: apps.quit, terminated: true },
  { pid: apps.stubborn, acceptsActivation: false },
  { pid: apps.agent, activationPolicy: 2 },
];

// An ordinary visible window of `owner` ('own' for this process), with `changes` over it; a change to
// undefined leaves that key out of the window's description.
function screenWindow(owner, changes = {}) {
  const window = { layer: 0, alpha: 1, ownerPID: owner === 'own' ? process.pid : owner, ...changes };
  return Object.fromEntries(Object.entries(window).filter(([, value]) => value !== undefined));
}

// Sets the scene and answers the handle of the window the call is made for. `key`: which window is key,
// 'this', 'other' or null. `screen`: the on-screen windows, or null when the list cannot be had.
function setScene({ active = true, key = 'this', screen = [screenWindow(apps.editor)], applications = runningApplications } = {}) {
  control.run('reset');
  const open = () => control.run('openWindow', { className: 'NSWindow' });
  const [thisWindow, otherWindow] = [open(), open()];
  control.run('application', { active });
  const keyWindow = { this: thisWindow.window, other: otherWindow.window, null: null }[key];
  control.run('keyWindow', { window: keyWindow });
  control.run('runningApplications', applications);
  control.run('screenWindows', screen);
  return control.windowHandle(thisWindow.contentView);
}

module.exports = { control, apps, screenWindow, setScene };
