#pragma once

// A Mac with a 440 Hz built-in microphone, built-in speakers, and nothing playing.
inline constexpr const char* quietMac = R"({
  "audio": {
    "devices": [
      { "id": 42, "uid": "BuiltInMicrophoneDevice", "name": "Micrófono", "input": [1], "sampleRate": 48000,
        "signal": { "sine": 440, "amplitude": 0.25 } },
      { "id": 50, "uid": "BuiltInSpeakerDevice", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
    ],
    "defaultInput": "BuiltInMicrophoneDevice",
    "defaultOutput": "BuiltInSpeakerDevice"
  }
})";
