'use strict';

const { after } = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// A new folder of this test file's own, removed once its tests have run.
function scratchFolder(purpose) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `widget-link-${purpose}-`));
  after(() => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

module.exports = { scratchFolder };
