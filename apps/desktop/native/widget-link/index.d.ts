/**
 * Asks the system to reload every widget of this application, so that the desktop widget reads the
 * snapshot again. Returns at once; nothing is reported back.
 */
export declare function reloadAll(): undefined;

/** The identifier of the application's bundle; null when the process runs from no bundle (plain `node`). */
export declare function bundleIdentifier(): string | null;

/**
 * The folder of the application group's shared container, without a trailing separator: where the
 * application writes "widget-snapshot.json" for the widget. Null when the system knows no container for the
 * identifier, or when the argument is missing or not a text.
 */
export declare function groupContainerPath(groupIdentifier: string): string | null;

/** Whether the system can show desktop widgets: macOS 14.0.0 or later. */
export declare function supportsDesktopWidgets(): boolean;
