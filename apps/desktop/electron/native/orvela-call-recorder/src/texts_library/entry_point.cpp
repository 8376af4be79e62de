#include "caller/caller_command.h"
#include "caller/history_command.h"
#include "text/graphemes.h"
#include "texts_library/texts_api.h"

namespace {

constexpr TextsApi api{
    .version = textsApiVersion,
    .runCaller = runCaller,
    .runHistory = runHistory,
    .readCaller = CallerReader::read,
    .graphemeCount = graphemeCount,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TextsApi* orvela_recorder_texts_api(std::uint32_t version) {
    return version == textsApiVersion ? &api : nullptr;
}
