// Recordings that cannot start: one "error" event, status 1, before any audio; or, for a file that cannot be
// opened, "error" after "started". Without an audio server, the listings fail the same way.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_lines.h"
#include "recording_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const quietWorld = R"({
  "audio": {
    "devices": [
      { "id": 42, "uid": "Mic", "name": "Micrófono", "input": [1], "sampleRate": 48000 },
      { "id": 43, "name": "Sin identificador", "input": [1], "sampleRate": 48000 },
      { "id": 50, "uid": "Speakers", "name": "Altavoces", "output": [2], "sampleRate": 48000 }
    ],
    "defaultInput": "Mic",
    "defaultOutput": "Speakers"
  }
})";

json worldWith(const char* changes) {
    auto world = json::parse(quietWorld);
    world["audio"].update(json::parse(changes));
    return world;
}

void expectError(const ProgramResult& result, const json& expected, const std::string& context) {
    EXPECT_EQ(result.exitStatus, 1) << context << result.standardError;
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(events.size(), 1u) << context << result.standardOutput;
    auto event = events[0];
    event.erase("ts");
    auto error = expected;
    error["event"] = "error";
    EXPECT_EQ(event, error) << context;
}

TEST(RecordFailures, EachFailureIsOneErrorEvent) {
    const struct {
        const char* description;
        json world;
        std::vector<std::string> options;
        json error;  // "code", "message" and maybe "osStatus"
    } cases[] = {
        {"tap refused",
         worldWith(R"({"failures": {"createProcessTap": 560947818}})"),
         {},
         {{"code", "tap-failed"},
          {"message",
           "No se pudo crear el tap de audio del sistema (¿permiso «Grabación de audio del sistema» denegado?)"},
          {"osStatus", 560947818}}},
        {"aggregate refused",
         worldWith(R"({"failures": {"createAggregateDevice": -50}})"),
         {},
         {{"code", "aggregate-failed"}, {"message", "No se pudo crear el dispositivo agregado"}, {"osStatus", -50}}},
        {"the aggregate leaves the tap out",
         worldWith(R"({"failures": {"aggregateWithoutTap": true}})"),
         {},
         {{"code", "layout-failed"}, {"message", "El agregado no expone los canales esperados ([1])"}}},
        {"IO procedure refused",
         worldWith(R"({"failures": {"createIOProc": 1852797029}})"),
         {},
         {{"code", "ioproc-failed"},
          {"message", "No se pudo registrar el proceso de entrada y salida"},
          {"osStatus", 1852797029}}},
        {"device start refused",
         worldWith(R"({"failures": {"deviceStart": -1}})"),
         {},
         {{"code", "start-failed"}, {"message", "No se pudo arrancar la captura"}, {"osStatus", -1}}},
        {"no default input",
         worldWith(R"({"defaultInput": null})"),
         {},
         {{"code", "no-microphone"}, {"message", "No hay ningún micrófono disponible"}}},
        {"an unknown microphone and no default input",
         worldWith(R"({"defaultInput": null})"),
         {"--mic-uid", "Otro"},
         {{"code", "no-microphone"}, {"message", "No hay ningún micrófono disponible"}}},
        {"the chosen device has no input",
         worldWith("{}"),
         {"--mic-uid", "Speakers"},
         {{"code", "no-microphone"}, {"message", "El dispositivo elegido no tiene canales de entrada"}}},
        {"no default output",
         worldWith(R"({"defaultOutput": null})"),
         {},
         {{"code", "no-output"}, {"message", "No hay dispositivo de salida predeterminado"}}},
        {"the output device has no identifier",
         worldWith(R"({"devices": [{"id": 42, "uid": "Mic", "input": [1]}, {"id": 50, "output": [2]}],
                       "defaultOutput": null})"),
         {},
         {{"code", "no-output"}, {"message", "No hay dispositivo de salida predeterminado"}}},
    };
    for (const auto& c : cases) {
        RecordingSession session(c.world.dump(), c.options);
        expectError(session.start().finish(), c.error, c.description);
    }
}

// Without an audio server the listings would be empty and the recording would miss a microphone: each command
// that needs the audio system says instead, before it starts anything, that no server answered.
TEST(RecordFailures, NoAudioServerIsOneErrorForEachCommandThatNeedsIt) {
    RecordingSession session(worldWith(R"({"failures": {"hardwareNotRunning": true}})").dump());
    const std::vector<std::string> commands[] = {{"devices"}, {"processes"}, session.defaultArguments()};
    for (const auto& arguments : commands) {
        expectError(session.start(arguments).finish(),
                    {{"code", "audio-unavailable"}, {"message", "Ningún servidor de audio respondió"}}, arguments[0]);
    }
    EXPECT_FALSE(fs::exists(session.output().parent_path())) << "a recording that never started makes no folder";
}

// The file is opened while the capture already runs, so a file that cannot be opened (here the encoder refuses
// the bit rate) is told after "started": the recording ends with "error" instead of "stopped", even when a stop
// came first, and leaves nothing in the folder.
TEST(RecordFailures, AFileThatCannotBeOpenedEndsTheRecordingThatStarted) {
    const struct {
        const char* description;
        bool stopAtOnce;
    } cases[] = {{"left alone", false}, {"asked to stop as soon as it started", true}};
    for (const auto& c : cases) {
        RecordingSession session(quietWorld, {"--bitrate", "-5"});
        auto& program = session.start();
        ASSERT_TRUE(program.waitForOutput("\"event\":\"started\"")) << c.description;
        if (c.stopAtOnce) program.write("stop\n");
        const auto result = program.finish();
        EXPECT_EQ(result.exitStatus, 1) << c.description << result.standardError;
        auto events = parseEvents(result.standardOutput);
        std::erase_if(events, [](const json& event) { return event["event"] == "level"; });
        ASSERT_EQ(events.size(), 2u) << c.description << result.standardOutput;
        EXPECT_EQ(events[0]["event"], "started") << c.description;
        EXPECT_EQ(events[1]["event"], "error") << c.description;
        EXPECT_EQ(events[1]["code"], "file-failed") << c.description;
        EXPECT_TRUE(events[1]["message"].get<std::string>().starts_with("No se pudo abrir el fichero de salida: "))
            << c.description;
        EXPECT_TRUE(fs::is_empty(session.output().parent_path())) << c.description;
    }
}

TEST(RecordFailures, TheOutputFileMustBeCreatable) {
    RecordingSession session(quietWorld);
    const auto folder = session.output().parent_path();
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "a file where the folder should be";
    expectError(session.start().finish(),
                {{"event", "error"},
                 {"code", "file-failed"},
                 {"message", "No se pudo abrir el fichero de salida: Not a directory"}},
                "call-recordings is a file");
}

TEST(RecordFailures, ALinkInPlaceOfTheOutputIsRefused) {
    RecordingSession session(quietWorld);
    fs::create_directories(session.output().parent_path());
    const auto target = session.applicationSupport() / "elsewhere.txt";
    std::ofstream(target) << "untouched";
    fs::create_symlink(target, session.output());
    auto result = session.start().finish();
    EXPECT_EQ(result.exitStatus, 1);
    const auto events = parseEvents(result.standardOutput);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["code"], "file-failed");
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "untouched");
}

TEST(RecordFailures, OutputPathRules) {
    RecordingSession session(quietWorld);
    expectError(session.start({"record", "--output", "/tmp/llamada.m4a"}).finish(),
                {{"code", "invalid-output"}, {"message", "La ruta de salida no está permitida"}},
                "outside Application Support");
    const auto usage = session.start({"record", "--mic-uid", "Mic", "--output"}).finish();
    EXPECT_EQ(usage.exitStatus, 2);
    EXPECT_EQ(usage.standardOutput, "");
    EXPECT_TRUE(usage.standardError.starts_with("Uso: orvela-call-recorder")) << usage.standardError;
}

}  // namespace
