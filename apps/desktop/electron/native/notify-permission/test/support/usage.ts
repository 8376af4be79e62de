// The package used as the shell uses it: each export with the types the shell relies on.
import { getStatus, requestPermission } from 'notify-permission';

const { status, showsInNotificationCenter, soundEnabled } = getStatus();
const { granted, asked } = requestPermission();

const known: 'not-determined' | 'denied' | 'granted' | 'provisional' | 'unknown' | 'unavailable' = status;
const flags: boolean[] = [showsInNotificationCenter, soundEnabled, granted, asked];

// @ts-expect-error the status is one of the six texts
const other: 'authorized' = getStatus().status;
// @ts-expect-error neither export takes an argument
getStatus(true);

export { known, flags, other };
