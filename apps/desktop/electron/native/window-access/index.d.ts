/**
 * Sets the subrole the window reports to assistive software (such as "AXFloatingWindow"), as given; a
 * subrole longer than 62 bytes is cut to its first 62 bytes, at a character's end. `windowHandle` is the
 * window's native handle: a Buffer (a Uint8Array) starting with the address of its content view. False
 * when the handle names none of the application's windows, when the subrole is empty or not a text, or
 * when either argument is missing. Never throws.
 */
export declare function setAccessibilitySubrole(windowHandle: Uint8Array, subrole: string): boolean;

/**
 * While the application is active and this window is its key window, hands activation to the application
 * whose window is in front (the frontmost ordinary window on screen, when it belongs to another regular
 * application). True when that application accepted activation; false when there was nothing to hand back,
 * no such application, or it refused. Never throws.
 */
export declare function returnActivationToFrontApp(windowHandle: Uint8Array): boolean;
