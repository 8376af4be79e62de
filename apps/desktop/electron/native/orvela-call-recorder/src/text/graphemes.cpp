#include "text/graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

// One per thread: making one costs far more than using it, and one cannot be shared between threads.
struct CharacterBreaks {
    CharacterBreaks() {
        UErrorCode status = U_ZERO_ERROR;
        iterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) iterator.reset();
    }
    std::unique_ptr<icu::BreakIterator> iterator;
};

}  // namespace

icu::BreakIterator* characterBreaks() {
    static thread_local const CharacterBreaks breaks;
    return breaks.iterator.get();
}

std::size_t graphemeCount(std::string_view utf8) {
    const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    auto* const characters = characterBreaks();
    // Without break rules (a broken ICU data file) code points are the closest count there is.
    if (characters == nullptr) return static_cast<std::size_t>(text.countChar32());
    characters->setText(text);
    std::size_t count = 0;
    for (characters->first(); characters->next() != icu::BreakIterator::DONE;) ++count;
    return count;
}
