// The caller reader over generated screens: reading never crashes, its result keeps the reader's promises,
// and its event is always a line the event stream can write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "caller/caller_reader.h"
#include "events/event_line.h"
#include "support/generated_screen.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    GeneratedScreen::generate(input);
    const auto result = CallerReader::read();
    if (!result) return 0;
    check(result->texts.size() <= 40);
    check(result->inCallUi || (!result->phone && !result->name));
    check(result->lastCall.is_null() || result->lastCall.is_object());
    const auto line = EventLine::compose("caller", result->json(true).get<EventLine::Payload>(), {});
    check(!line.empty() && line.back() == '\n' && line.find('\n') == line.size() - 1);
    return 0;
}
