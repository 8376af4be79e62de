#pragma once

// The property reads of the audio seam, answered by whichever audio backend the platform is built with.

#include <platform/coreaudio.h>

#include "coreaudio/property_value.h"

namespace platform::audio {

// What a read of the property gives at this moment. Each backend defines it; the seam's three read
// operations are written once on top of it.
PropertyAnswer currentAnswer(coreaudio::AudioObjectID object, const coreaudio::AudioObjectPropertyAddress& address);

}  // namespace platform::audio
