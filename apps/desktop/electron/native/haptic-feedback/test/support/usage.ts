// The package used as the shell uses it: the export with the types the shell relies on.
import { perform, type HapticPattern } from 'haptic-feedback';

const patterns: HapticPattern[] = ['alignment', 'levelChange', 'generic'];
const made: boolean[] = patterns.map((pattern) => perform(pattern));

// @ts-expect-error names are exact, case included
perform('Alignment');
// @ts-expect-error one pattern, nothing more
perform('generic', 1);
// @ts-expect-error the pattern is required
perform();

export { made };
