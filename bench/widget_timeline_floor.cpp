// The floor of one widget timeline as a process: read the snapshot READS times (once per entry, and once
// for the present) and parse it with the JSON library alone, as bench/widget_timeline.cpp's floor does,
// then print one line. A `widget-host timeline` process does that and more; what it costs beyond is the
// widget's own work, the document it prints and the libraries it loads.
//
// Usage: widget_timeline_floor SNAPSHOT READS

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int reads = std::atoi(argv[2]);
    std::size_t keys = 0;
    for (int read = 0; read < reads; ++read) {
        std::ifstream file(argv[1], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        keys += nlohmann::json::parse(bytes).size();
    }
    std::printf("%zu\n", keys);
    return keys == 0;
}
