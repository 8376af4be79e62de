// URLs: a scheme, a colon, and no spaces or control characters anywhere.

#include <gtest/gtest.h>

#include <platform/views.h>

#include <string>

namespace {

using platform::views::URL;

TEST(URL, AcceptsASchemeAndARestWithoutSpacesOrControls) {
    struct Case {
        std::string text;
        bool valid;
        const char* why;
    };
    const Case cases[] = {
        {"orvela://dashboard", true, "scheme and authority"},
        {"orvela://tasks/42", true, "a path"},
        {"x-orvela.dev+1://inbox", true, "letters, digits, plus, minus and dot after the first letter"},
        {"mailto:ana@example.com", true, "no slashes at all"},
        {"orvela:", true, "an empty rest"},
        {"orvela://tareas/año", true, "non-ASCII text as written"},
        {"", false, "empty"},
        {"dashboard", false, "no colon"},
        {"://dashboard", false, "empty scheme"},
        {"1orvela://x", false, "scheme starting with a digit"},
        {"or_vela://x", false, "underscore in the scheme"},
        {"or vela://x", false, "space in the scheme"},
        {"orvela://tasks/4 2", false, "space in the rest"},
        {"orvela://tasks/42\n", false, "line feed"},
        {"orvela://tasks/\t42", false, "tab"},
        {std::string("orvela://a\0b", 12), false, "NUL"},
        {"orvela://a\x7f", false, "DEL"},
    };
    for (const auto& [text, valid, why] : cases) {
        const auto url = URL::fromString(text);
        EXPECT_EQ(url.has_value(), valid) << why;
        if (url) {
            EXPECT_EQ(url->absoluteString(), text) << why;
        }
    }
}

}  // namespace
