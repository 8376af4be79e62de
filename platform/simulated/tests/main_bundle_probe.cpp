// Prints the main bundle's Info.plist value for the key given as its argument: the text, "(not a text)" or
// "(none)"; for the argument "--bundle-path", the main bundle's path or "(none)". Tests copy it into a
// bundle's Contents/MacOS to see which bundle it finds itself in.

#include <platform/foundation.h>

#include <iostream>
#include <string_view>
#include <variant>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (std::string_view(argv[1]) == "--bundle-path") {
        std::cout << platform::foundation::mainBundlePath().value_or("(none)") << '\n';
        return 0;
    }
    const auto value = platform::foundation::mainBundleObjectForInfoDictionaryKey(argv[1]);
    if (!value) {
        std::cout << "(none)\n";
    } else if (const auto* text = std::get_if<std::string>(&*value)) {
        std::cout << *text << '\n';
    } else {
        std::cout << "(not a text)\n";
    }
}
