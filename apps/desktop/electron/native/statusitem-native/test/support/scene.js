'use strict';

// Scenes of the simulated desktop for the suites: the status item's window and the shell's windows, set up
// through the desktop control as the system would have them.

const control = require(process.env.ORVELA_DESKTOP_CONTROL);

// The window of the application's status item, with `contentView` (a status-bar button by default);
// answers what openWindow answers.
function statusItem(contentView = { className: 'NSStatusBarButton', title: '12:30' }) {
  return control.run('openWindow', { className: 'NSStatusBarWindow', contentView });
}

// The state of the status item's button, which is the content view of the window `window`.
function statusButton(window) {
  return control.run('window', { window }).contentView;
}

// The handle the shell passes for a window that openWindow answered.
function handleOf(opened, size = 8) {
  return control.windowHandle(opened.contentView, size);
}

module.exports = { control, statusItem, statusButton, handleOf };
