// The executable of the extension bundles that tests lay out: loaded as a widget would be, it only shows
// that it was.

extern "C" __attribute__((visibility("default"))) int orvelaFixtureExtension() {
    return 42;
}
