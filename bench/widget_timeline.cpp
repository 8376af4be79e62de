// One timeline of the widget against the floor of its work, both timed in the same run.
//
// The timeline is `Proveedor::getTimeline` for a current snapshot of 50 items with a meeting in 25
// minutes: 42 entries, so 43 reads of the file, decoded once since it does not change meanwhile. The floor
// reads the same file 43 times and parses it once with the JSON library alone. Each round times both,
// interleaved, in CPU time of this thread and in wall time; the result is the median of the rounds' ratios,
// with their range.
//
// Usage: widget_timeline [ROUNDS]   (default 30)

#include <platform/foundation.h>

#include <nlohmann/json.hpp>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "proveedor/proveedor.h"
#include "support/instantaneas.h"

namespace {

using namespace std::chrono;

constexpr int kReads = 43;
constexpr int kRepeats = 10;  // timelines (and floors) per round

// A snapshot as the desktop application writes it on a busy day, for `now`.
std::string busySnapshot(Instante now) {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 50; ++i) {
        nlohmann::json item = {{"id", "item-" + std::to_string(i)},
                               {"title", "Revisar la propuesta de presupuesto número " + std::to_string(i)},
                               {"statusLabel", "Pendiente"},
                               {"referenceAt", textoISO(now + minutes(37 * i - 600))},
                               {"utcOffsetMinutes", 60},
                               {"clock", i % 3 == 0 ? "deadline" : (i % 3 == 1 ? "meeting" : "elapsed")},
                               {"group", "hoy"},
                               {"href", "/tasks/" + std::to_string(i)}};
        if (i % 2 == 0) {
            item["family"] = "task";
            item["supportText"] = "Equipo de finanzas · Proyecto anual";
        } else {
            item["reason"] = "Te mencionaron en un comentario";
            item["endAt"] = textoISO(now + minutes(37 * i - 570));
        }
        items.push_back(std::move(item));
    }
    return nlohmann::json{{"schemaVersion", 1},
                          {"generatedAt", textoISO(now - minutes(2))},
                          {"expiresAt", textoISO(now + hours(6))},
                          {"urlScheme", "orvela"},
                          {"state", "ready"},
                          {"verdict",
                           {{"knows", {"overdue", "unread", "meeting"}},
                            {"overdue", 3},
                            {"unread", 12},
                            {"meetingsLeft", 2},
                            {"meetingAt", textoISO(now + minutes(25))},
                            {"meetingEndAt", textoISO(now + minutes(55))},
                            {"meetingTitle", "Revisión semanal"},
                            {"pending", 64}}},
                          {"items", items},
                          {"more", 14}}
        .dump(2);
}

struct Times {
    double cpu;   // seconds of this thread's CPU
    double wall;  // seconds
};

Times timed(const std::function<void()>& work) {
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
    const auto wallStart = steady_clock::now();
    for (int i = 0; i < kRepeats; ++i) work();
    const auto wallEnd = steady_clock::now();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    return {static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9,
            duration<double>(wallEnd - wallStart).count()};
}

void report(const char* what, std::vector<double> ratios) {
    std::sort(ratios.begin(), ratios.end());
    std::printf("%-28s %.2f (rounds %.2f to %.2f)   goal <= 1.5\n", what, ratios[ratios.size() / 2], ratios.front(),
                ratios.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (rounds < 1) return 2;

    const WidgetInstalado widget;
    const Instante now = alas(10);
    widget.escribir(busySnapshot(now));
    const std::string file = widget.archivo().string();
    platform::foundation::pinCurrentDate(now);

    const Proveedor proveedor;
    std::size_t entries = 0;
    bool current = false;
    const auto timeline = [&] {
        proveedor.getTimeline({}, [&](const Proveedor::Linea& linea) {
            entries = linea.entries.size();
            current = std::holds_alternative<Listo>(linea.entries.front().situacion);
        });
    };
    std::size_t parsed = 0;
    const auto floorWork = [&] {
        platform::foundation::Data parsedData;
        for (int i = 0; i < kReads; ++i) {
            auto data = std::get<platform::foundation::Data>(platform::foundation::dataWithContentsOfFile(file));
            if (i > 0 && data == parsedData) continue;
            parsed += nlohmann::json::parse(data).size();
            parsedData = std::move(data);
        }
    };

    timeline();
    if (entries != kReads - 1 || !current) {
        std::fprintf(stderr, "widget_timeline: expected a current timeline of %d entries, got %zu\n", kReads - 1,
                     entries);
        return 1;
    }
    std::printf("snapshot: %zu bytes, 50 items; timeline: %zu entries, %d reads; %d rounds of %d\n",
                std::get<platform::foundation::Data>(platform::foundation::dataWithContentsOfFile(file)).size(),
                entries, kReads, rounds, kRepeats);

    std::vector<double> cpuRatios, wallRatios;
    for (int round = 0; round < rounds; ++round) {
        const Times base = timed(floorWork);
        const Times measured = timed(timeline);
        cpuRatios.push_back(measured.cpu / base.cpu);
        wallRatios.push_back(measured.wall / base.wall);
        if (round == 0) {
            std::printf("first round: timeline %.2f ms, floor %.2f ms (CPU, each)\n", measured.cpu / kRepeats * 1e3,
                        base.cpu / kRepeats * 1e3);
        }
    }
    report("timeline / floor, CPU time", cpuRatios);
    report("timeline / floor, wall time", wallRatios);
    return parsed == 0;
}
