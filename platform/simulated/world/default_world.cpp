#include "default_world.h"

namespace platform::simulated {

const std::string_view defaultWorld = R"({
  "system": { "macOSVersion": "15.0.0" },
  "audio": {
    "devices": [
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono del MacBook Pro",
        "input": [1], "output": [], "sampleRate": 48000,
        "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces del MacBook Pro",
        "input": [], "output": [2], "sampleRate": 48000 }
    ],
    "defaultInput": "BuiltInMicrophoneDevice",
    "defaultOutput": "BuiltInSpeakerDevice",
    "processes": [
      { "objectId": 70, "pid": 501, "bundleId": "com.apple.Safari",
        "path": "/Applications/Safari.app/Contents/MacOS/Safari", "input": false, "output": false }
    ],
    "systemAudioPermission": "granted"
  },
  "accessibility": { "trusted": false, "applications": [] }
})";

}  // namespace platform::simulated
