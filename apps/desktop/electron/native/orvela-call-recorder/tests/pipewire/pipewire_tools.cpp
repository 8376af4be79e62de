#include "pipewire_tools.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "program_run.h"

std::filesystem::path toolPath(std::string_view name) {
    const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe): nothing sets the environment
    std::stringstream folders(path == nullptr ? "/usr/bin" : path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        auto candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    throw std::runtime_error("no " + std::string(name) + " on PATH: install pipewire-bin");
}

std::string runTool(std::string_view name, const std::vector<std::string>& arguments) {
    const auto result =
        runProgram({.path = toolPath(name).string(), .arguments = arguments, .timeout = std::chrono::seconds(20)});
    if (result.exitStatus != 0) {
        std::string command(name);
        for (const auto& argument : arguments) command += " " + argument;
        throw std::runtime_error(command + " failed (status " + std::to_string(result.exitStatus) +
                                 "): " + result.standardError);
    }
    return result.standardOutput;
}
