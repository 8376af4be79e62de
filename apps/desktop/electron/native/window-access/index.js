'use strict';

// The module never throws: its exports are the package's, as they are.
module.exports = require('./window-access.node');
