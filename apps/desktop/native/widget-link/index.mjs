// The package as an ES module: the CommonJS object itself as the default export, and each of its exports by
// name, which Node.js cannot find inside a native module on its own.
import widgetLink from './index.js';

export const {
  reloadAll,
  bundleIdentifier,
  groupContainerPath,
  supportsDesktopWidgets,
} = widgetLink;
export default widgetLink;
