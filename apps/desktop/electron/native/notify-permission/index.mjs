// The package as an ES module: the CommonJS object itself as the default export, and each of its exports by
// name, which Node.js cannot find inside a native module on its own.
import notifyPermission from './index.js';

export const { getStatus, requestPermission } = notifyPermission;
export default notifyPermission;
