// The package used as the shell uses it: each export with the types the shell relies on.
import { returnActivationToFrontApp, setAccessibilitySubrole } from 'window-access';

declare const handle: Uint8Array;

const set: boolean = setAccessibilitySubrole(handle, 'AXFloatingWindow');
const returned: boolean = returnActivationToFrontApp(handle);

// @ts-expect-error the subrole is required
setAccessibilitySubrole(handle);
// @ts-expect-error the subrole is a text
setAccessibilitySubrole(handle, 42);
// @ts-expect-error a handle is bytes, not an address
returnActivationToFrontApp(0x7f3a12345670);

export { set, returned };
