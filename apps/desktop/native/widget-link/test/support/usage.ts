// The package used as the shell uses it: each export with the types the shell relies on.
import { bundleIdentifier, groupContainerPath, reloadAll, supportsDesktopWidgets } from 'widget-link';

const container: string | null = groupContainerPath('TEAMID1234.orvela.os');
const identifier: string | null = bundleIdentifier();
const supported: boolean = supportsDesktopWidgets();
const reloaded: undefined = reloadAll();

// @ts-expect-error the group identifier is a text
groupContainerPath(42);
// @ts-expect-error a path may be null
const certain: string = groupContainerPath('TEAMID1234.orvela.os');

export { container, identifier, supported, reloaded, certain };
