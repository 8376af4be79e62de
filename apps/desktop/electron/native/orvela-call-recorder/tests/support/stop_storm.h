#pragma once

// Recordings stopped at random moments, by every way a recording can be stopped or killed, and what
// each one must leave behind: one "stopped" and status 0 with a file of exactly the frames it reports,
// or, after a kill, a file that holds all but about its last second; and no other file.

#include <chrono>
#include <random>
#include <string>
#include <vector>

enum class StopPath { line, endOfInput, interrupt, terminate, hangUp, maxSeconds, whilePaused, kill };

inline constexpr StopPath allStopPaths[] = {StopPath::line,        StopPath::endOfInput, StopPath::interrupt,
                                            StopPath::terminate,   StopPath::hangUp,     StopPath::maxSeconds,
                                            StopPath::whilePaused, StopPath::kill};

std::string nameOf(StopPath path);

struct StopRun {
    StopPath path;
    // After the start of the desktop-app stand-in; while paused, after the "paused" event; with max-seconds,
    // the limit given.
    std::chrono::milliseconds moment;
};

// `count` runs that take the paths in turn, at moments drawn from 0 to `latest`: half of them within
// the first tenth, where start-up happens.
std::vector<StopRun> drawStopRuns(int count, std::chrono::milliseconds latest, std::mt19937& draw);

// Records on a simulated Mac through the desktop-app stand-in, stops it as `run` says, and checks what
// it left. Returns what was wrong (nothing when all was right), each problem naming the run.
std::vector<std::string> stopOnce(const StopRun& run);

// Every run, `atOnce` of them at a time; the problems of each, in the order of `runs`.
std::vector<std::vector<std::string>> stopAll(const std::vector<StopRun>& runs, int atOnce);
