// The package as an ES module: the CommonJS object itself as the default export, and each of its exports by
// name, which Node.js cannot find inside a native module on its own.
import hapticFeedback from './index.js';

export const { perform } = hapticFeedback;
export default hapticFeedback;
