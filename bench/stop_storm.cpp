// The long form of the stop storm: RUNS recordings, ATONCE at a time, each stopped at a random moment up
// to LATEST ms by one stop path in turn, or killed. Prints every problem, then per path how many runs
// there were and how many went wrong; exits with status 1 when any went wrong.
//
//   stop_storm [RUNS [ATONCE [LATEST_MS]]]   (default 1000 8 3000)

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "stop_storm.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int atOnce = argc > 2 ? std::atoi(argv[2]) : 8;
    const auto latest = std::chrono::milliseconds(argc > 3 ? std::atol(argv[3]) : 3000);
    if (runs < 1 || atOnce < 1 || latest.count() < 10) {
        std::fprintf(stderr, "usage: stop_storm [RUNS [ATONCE [LATEST_MS]]]\n");
        return 2;
    }
    const auto seed = std::random_device{}();
    std::mt19937 draw(seed);
    const auto planned = drawStopRuns(runs, latest, draw);
    std::printf("%d runs, %d at once, moments up to %ld ms, seed %u\n", runs, atOnce, static_cast<long>(latest.count()),
                seed);
    std::fflush(stdout);

    const auto problems = stopAll(planned, atOnce);
    std::map<std::string, std::pair<int, int>> byPath;  // runs, runs that went wrong
    int wrong = 0;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        auto& [count, failed] = byPath[nameOf(planned[i].path)];
        ++count;
        if (problems[i].empty()) continue;
        ++failed;
        ++wrong;
        for (const auto& problem : problems[i]) std::printf("PROBLEM %s\n", problem.c_str());
    }
    std::printf("%-20s %6s %6s\n", "stop path", "runs", "wrong");
    for (const auto& [path, counts] : byPath) std::printf("%-20s %6d %6d\n", path.c_str(), counts.first, counts.second);
    std::printf("%d of %d runs went wrong\n", wrong, runs);
    return wrong == 0 ? 0 : 1;
}
