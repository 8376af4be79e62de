#pragma once

// Property reads of the simulated audio system against a given state of the world, so that two states
// can be compared as well as the present one read.

#include <platform/coreaudio.h>

#include "coreaudio/property_value.h"
#include "world/world.h"

namespace platform::simulated {

// What a read of the property gives while `audio` is in force; the objects this process created answer
// as they are now.
audio::PropertyAnswer propertyAnswer(const Audio& audio, coreaudio::AudioObjectID object,
                                     const coreaudio::AudioObjectPropertyAddress& address);

// Whether the system has the object while `audio` is in force.
bool objectExists(const Audio& audio, coreaudio::AudioObjectID object);

}  // namespace platform::simulated
