#include "recording_session.h"

#include <thread>

RecordingSession::RecordingSession(const std::string& world, std::vector<std::string> arguments)
    : world_(world), arguments_(std::move(arguments)) {}

std::filesystem::path RecordingSession::applicationSupport() const {
    return world_.path().parent_path() / "config";
}

std::filesystem::path RecordingSession::output() const {
    return applicationSupport() / "ORVELA OS" / "call-recordings" / "llamada.m4a";
}

std::vector<std::string> RecordingSession::defaultArguments() const {
    std::vector<std::string> arguments{"record", "--output", output().string()};
    arguments.insert(arguments.end(), arguments_.begin(), arguments_.end());
    return arguments;
}

// The stand-in is the application, whose own process is up long before it passes a stop on: it starts
// with the stop signals held, so that one sent while it is still loading is passed on, not its end.
RunningProgram& RecordingSession::start(const std::vector<std::string>& recordArguments) {
    program_ = launch(recordArguments);
    return *program_;
}

void RecordingSession::setEnvironment(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
}

std::unique_ptr<RunningProgram> RecordingSession::launch(const std::vector<std::string>& recordArguments) const {
    ProgramRun run{.path = LAUNCHER_PATH,
                   .arguments = recordArguments,
                   .environment = {{"ORVELA_SIMULATED_MAC", world_.path().string()},
                                   {"XDG_CONFIG_HOME", applicationSupport().string()}},
                   .stopSignalsHeld = true,
                   .outputPipeSize = outputPipeSize_};
    run.environment.insert(run.environment.end(), environment_.begin(), environment_.end());
    return std::make_unique<RunningProgram>(run);
}

ProgramResult RecordingSession::recordFor(std::chrono::milliseconds duration) {
    return recordPast("\"event\":\"started\"", duration);
}

ProgramResult RecordingSession::recordPast(std::string_view text, std::chrono::milliseconds after) {
    auto& program = start();
    if (program.waitForOutput(text)) std::this_thread::sleep_for(after);
    program.write("stop\n");
    return program.finish();
}
