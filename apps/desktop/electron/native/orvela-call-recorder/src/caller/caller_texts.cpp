#include "caller/caller_texts.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>

#include "text/graphemes.h"
#include "text/trim.h"

namespace CallerTexts {
namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    text.toUTF8String(bytes);
    return bytes;
}

// Compiled once; a constant pattern that does not compile is a programming error.
const icu::RegexPattern& compiled(const char* pattern, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    auto* const regex = icu::RegexPattern::compile(fromUtf8(pattern), flags, where, status);
    if (U_FAILURE(status)) std::abort();
    return *regex;
}

const icu::RegexPattern& listRowPattern() {
    static const auto& pattern =
        compiled("^(.+?),\\s*(Entrante|Saliente|Llamada perdida|Incoming|Outgoing|Missed)", UREGEX_CASE_INSENSITIVE);
    return pattern;
}

const icu::RegexPattern& timerPattern() {
    static const auto& pattern = compiled("^\\d{1,2}:\\d{2}(:\\d{2})?$", 0);
    return pattern;
}

bool isSpaceOrTab(UChar32 c) {
    return c == 0x09 || u_charType(c) == U_SPACE_SEPARATOR;
}

// The text's user-perceived characters, each as its own text.
template <typename Visit>
void forEachCharacter(const icu::UnicodeString& text, Visit visit) {
    auto* const characters = characterBreaks();
    if (characters == nullptr) return;
    characters->setText(text);
    for (int32_t start = characters->first(), end = characters->next(); end != icu::BreakIterator::DONE;
         start = end, end = characters->next()) {
        visit(icu::UnicodeString(text, start, end - start));
    }
}

bool isNumber(const icu::UnicodeString& character) {
    return u_getIntPropertyValue(character.char32At(0), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// The text in NFC as UTF-8; as it is when it cannot be normalised.
std::string normalizedUtf8(const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return toUtf8(text);
    const auto result = nfc->normalize(text, status);
    return toUtf8(U_FAILURE(status) ? text : result);
}

}  // namespace

std::string normalized(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(text);
    const auto result = nfc->normalize(fromUtf8(text), status);
    return U_FAILURE(status) ? std::string(text) : toUtf8(result);
}

// Trimmed as trimWhiteSpace() trims, but in UTF-16, so the text goes through UTF-8 only once.
std::string comparable(std::string_view text) {
    auto lower = fromUtf8(text);
    lower.toLower(icu::Locale::getRoot());
    int32_t start = 0;
    int32_t end = lower.length();
    while (start < end && u_isUWhiteSpace(lower.char32At(start))) start = lower.moveIndex32(start, 1);
    while (end > start && u_isUWhiteSpace(lower.char32At(lower.moveIndex32(end, -1)))) end = lower.moveIndex32(end, -1);
    return normalizedUtf8(icu::UnicodeString(lower, start, end - start));
}

std::string trimSpacesAndTabs(std::string_view text) {
    const auto unicode = fromUtf8(text);
    int32_t start = 0;
    int32_t end = unicode.length();
    while (start < end && isSpaceOrTab(unicode.char32At(start))) start = unicode.moveIndex32(start, 1);
    while (end > start && isSpaceOrTab(unicode.char32At(unicode.moveIndex32(end, -1)))) {
        end = unicode.moveIndex32(end, -1);
    }
    return toUtf8(icu::UnicodeString(unicode, start, end - start));
}

std::optional<ListRow> listRow(std::string_view text) {
    const auto unicode = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    // The matcher keeps a reference to its input, which lives until the end of this function.
    const std::unique_ptr<icu::RegexMatcher> matcher(listRowPattern().matcher(unicode, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    if (matcher->start(1, status) < 0 || matcher->start(2, status) < 0) return std::nullopt;
    return ListRow{trimSpacesAndTabs(toUtf8(matcher->group(1, status))), toUtf8(matcher->group(2, status))};
}

bool isTimer(std::string_view text) {
    const auto unicode = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(timerPattern().matcher(unicode, status));
    return U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status);
}

std::optional<std::string> extractPhone(std::string_view text) {
    const auto unicode = fromUtf8(text);
    static const icu::UnicodeString allowed = icu::UnicodeString::fromUTF8("+ -().");
    int numbers = 0;
    int acceptable = 0;
    int length = 0;
    forEachCharacter(unicode, [&](const icu::UnicodeString& character) {
        ++length;
        const bool number = isNumber(character);
        numbers += number ? 1 : 0;
        acceptable += number || (character.length() == 1 && allowed.indexOf(character.charAt(0)) >= 0) ? 1 : 0;
    });
    if (numbers < 9 || numbers > 15) return std::nullopt;
    if (static_cast<double>(acceptable) < 0.8 * static_cast<double>(length)) return std::nullopt;
    return trimWhiteSpace(text);
}

}  // namespace CallerTexts
