// The package used as the shell uses it: each export with the types the shell relies on.
import {
  applyPanelChrome,
  debugStatusItemTitle,
  debugWindowClass,
  isApplicationActive,
  styleStatusItemTitle,
  type StatusItemTitleDescription,
  type WindowClassDescription,
  type WindowHandle,
} from 'statusitem-native';

declare const handle: WindowHandle;

const styled: boolean[] = [styleStatusItemTitle('#FF8800'), styleStatusItemTitle(), styleStatusItemTitle(null)];
const chromed: boolean[] = [applyPanelChrome(handle), applyPanelChrome(handle, 8)];
const active: boolean = isApplicationActive();
const title: StatusItemTitleDescription | null = debugStatusItemTitle();
const described: WindowClassDescription | null = debugWindowClass(handle);
const colour: string | undefined = title?.color;
const nonActivating: boolean | undefined = described?.nonActivating;

// @ts-expect-error the colour is a text
styleStatusItemTitle(0xff8800);
// @ts-expect-error a window is named by its handle, not by a number
applyPanelChrome(42);
// @ts-expect-error the radius is a number
applyPanelChrome(handle, '12');
// @ts-expect-error the handle is required
debugWindowClass();
// @ts-expect-error there may be no status item
const certain: StatusItemTitleDescription = debugStatusItemTitle();

export { styled, chromed, active, title, described, colour, nonActivating, certain };
