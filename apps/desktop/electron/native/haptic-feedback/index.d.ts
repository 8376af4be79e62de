/** The trackpad's haptic patterns: a tap for an alignment, for a change of level, or a plain one. */
export type HapticPattern = 'alignment' | 'levelChange' | 'generic';

/**
 * Plays the pattern on the trackpad at once. True when the request was handed to the system (not whether
 * the trackpad tapped); false when the application is not active, when called from any thread but the
 * main one, for a name that is not exactly one of the patterns, with any number of arguments but one, or
 * when the system refused the request. Never throws.
 */
export declare function perform(pattern: HapticPattern): boolean;
