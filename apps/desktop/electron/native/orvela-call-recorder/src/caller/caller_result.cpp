#include "caller/caller_reader.h"

// Apart from the reader: the watcher builds its events from results it gets through the texts library.
namespace CallerReader {

nlohmann::json Result::json(bool withTexts) const {
    nlohmann::json payload = {{"phone", phone ? nlohmann::json(*phone) : nullptr},
                              {"name", name ? nlohmann::json(*name) : nullptr},
                              {"inCallUi", inCallUi},
                              {"lastCall", lastCall}};
    if (withTexts) payload["texts"] = texts;
    return payload;
}

}  // namespace CallerReader
