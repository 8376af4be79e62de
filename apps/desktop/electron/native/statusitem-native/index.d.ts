/**
 * A window of the shell as its native handle: the Buffer (a Uint8Array) whose first 8 bytes hold the address
 * of the window's content view (`BrowserWindow.getNativeWindowHandle()`). Any other value names no window.
 */
export type WindowHandle = Uint8Array;

/**
 * Restyles the title of the application's menu-bar status item: medium weight with digits of one width at
 * the menu bar's size, in the colour `color` ("#RRGGBB" or "RRGGBB"; only its first 14 bytes are read), or in
 * the system's label colour when it is missing, not a text, or names no colour. The title's text and other
 * attributes stay. True when the status item was found (an empty title is left as it is); false when the
 * application has none.
 */
export declare function styleStatusItemTitle(color?: string | null): boolean;

/**
 * Gives the window rounded, non-opaque chrome: its content view, and the first visual-effect view in it, get
 * layers with corners of `cornerRadius` points (12 when missing, not a number, NaN or negative) that clip
 * their content; that visual-effect view stays active; the window's shadow is recomputed. False when the
 * handle names no window of the application.
 */
export declare function applyPanelChrome(handle: WindowHandle, cornerRadius?: number): boolean;

/** Whether the application is the active one. */
export declare function isApplicationActive(): boolean;

/** How the status item's title looks now. */
export interface StatusItemTitleDescription {
  /** The title's text. */
  text: string;
  /** The colour of its first character as "#rrggbb" (components truncated); empty when it has none. */
  color: string;
  /** The name of the font of its first character; empty when it has none. */
  font: string;
}

/** How the status item's title looks now; null when the application has no status item. */
export declare function debugStatusItemTitle(): StatusItemTitleDescription | null;

/** The window's class and style, as the system sees them. */
export interface WindowClassDescription {
  /** The runtime class name of the window object. */
  className: string;
  /** Whether the window is a panel (`NSPanel` or a subclass). */
  isPanel: boolean;
  /** The window's style mask, as an unsigned 32-bit number. */
  styleMask: number;
  /** Whether the style mask has the non-activating-panel bit (128). */
  nonActivating: boolean;
}

/** The window's class and style; null when the handle names no window of the application. */
export declare function debugWindowClass(handle: WindowHandle): WindowClassDescription | null;
