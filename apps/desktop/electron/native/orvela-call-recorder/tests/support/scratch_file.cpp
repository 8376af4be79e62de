#include "scratch_file.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

ScratchFile::ScratchFile(std::string_view contents, std::string_view name) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvela-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    path_ = folder_ / name;
    std::ofstream(path_, std::ios::binary) << contents;
}

ScratchFile::~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
