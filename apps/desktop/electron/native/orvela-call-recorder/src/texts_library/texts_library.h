#pragma once

// liborvela-recorder-texts.so, loaded the first time a command needs callers, call history or Unicode text
// rules beyond white space, from the Frameworks folder of the bundle this program runs in.

#include "texts_library/texts_api.h"

// The library's table, loaded on the first call; any thread may call it. When the library cannot be
// loaded, writes one "error" event saying why and ends the process with status 1.
const TextsApi& textsLibrary();
