// The Foundation services that reach the file system: application-group containers and whole-file reads.

#include <platform/foundation.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <variant>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::foundation::containerPathForSecurityApplicationGroupIdentifier;
using platform::foundation::dataWithContentsOfFile;

// Points $XDG_DATA_HOME and $HOME at a scratch folder for the test's time.
class GroupContainers : public testing::Test {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) home_ = home;
        setenv("XDG_DATA_HOME", (scratch.path() / "data").c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        setenv("HOME", (scratch.path() / "home").c_str(), 1);           // NOLINT(concurrency-mt-unsafe)
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe)
        if (home_) {
            setenv("HOME", home_->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        } else {
            unsetenv("HOME");  // NOLINT(concurrency-mt-unsafe)
        }
    }
    ScratchFolder scratch;

private:
    std::optional<std::string> home_;
};

TEST_F(GroupContainers, MadeOwnerOnlyUnderTheDataHome) {
    const auto path = containerPathForSecurityApplicationGroupIdentifier("TEAM.orvela.os");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (scratch.path() / "data" / "group-containers" / "TEAM.orvela.os").string());
    for (const auto& folder : {fs::path(*path), fs::path(*path).parent_path(), scratch.path() / "data"}) {
        struct stat status {};
        ASSERT_EQ(stat(folder.c_str(), &status), 0) << folder;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << folder;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_EQ(containerPathForSecurityApplicationGroupIdentifier("TEAM.orvela.os"), path) << "asked again";
}

TEST_F(GroupContainers, DataHomeFallsBackToHomeUnlessAbsolute) {
    const auto expected = (scratch.path() / "home" / ".local" / "share" / "group-containers" / "g").string();
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        if (value == nullptr) {
            unsetenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe)
        } else {
            setenv("XDG_DATA_HOME", value, 1);  // NOLINT(concurrency-mt-unsafe)
        }
        EXPECT_EQ(containerPathForSecurityApplicationGroupIdentifier("g"), expected) << (value ? value : "unset");
    }
    unsetenv("XDG_DATA_HOME");  // NOLINT(concurrency-mt-unsafe)
    unsetenv("HOME");           // NOLINT(concurrency-mt-unsafe)
    EXPECT_EQ(containerPathForSecurityApplicationGroupIdentifier("g"), std::nullopt) << "neither variable";
}

TEST_F(GroupContainers, IdentifiersThatAreNoFolderNameHaveNone) {
    const std::string_view refused[] = {"", ".", "..", "a/b", "../g", "/g", std::string_view("g\0x", 3)};
    for (const auto identifier : refused) {
        EXPECT_EQ(containerPathForSecurityApplicationGroupIdentifier(identifier), std::nullopt) << identifier;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "data" / "group-containers" / "g"));
    EXPECT_TRUE(containerPathForSecurityApplicationGroupIdentifier("..g"));
}

TEST_F(GroupContainers, AFileInThePlaceOfTheFolderGivesNone) {
    fs::create_directories(scratch.path() / "data" / "group-containers");
    std::ofstream(scratch.path() / "data" / "group-containers" / "g") << "x";
    EXPECT_EQ(containerPathForSecurityApplicationGroupIdentifier("g"), std::nullopt);
}

TEST(DataWithContentsOfFile, ReadsEveryByte) {
    const ScratchFolder scratch;
    std::string bytes(300000, 'a');
    bytes[7] = '\0';
    bytes.back() = '\xff';
    std::ofstream(scratch.path() / "f", std::ios::binary) << bytes;
    const auto read = dataWithContentsOfFile((scratch.path() / "f").string());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), bytes);

    std::ofstream(scratch.path() / "empty") << "";
    EXPECT_EQ(std::get<std::string>(dataWithContentsOfFile((scratch.path() / "empty").string())), "");
}

TEST(DataWithContentsOfFile, FailuresCarryTheSystemsError) {
    const ScratchFolder scratch;
    ASSERT_EQ(mkfifo((scratch.path() / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::errc error;
    } cases[] = {
        {"missing", std::errc::no_such_file_or_directory},
        {"", std::errc::invalid_argument},  // the folder itself
        {"fifo", std::errc::invalid_argument},
    };
    for (const auto& c : cases) {
        const auto read = dataWithContentsOfFile((scratch.path() / c.name).string());
        ASSERT_TRUE(std::holds_alternative<std::error_code>(read)) << c.name;
        EXPECT_EQ(std::get<std::error_code>(read), std::make_error_code(c.error)) << c.name;
    }
}

TEST(CurrentDate, APinnedDateHoldsUntilReleased) {
    const std::chrono::system_clock::time_point pinned{std::chrono::seconds(1773045000)};
    platform::foundation::pinCurrentDate(pinned);
    EXPECT_EQ(platform::foundation::currentDate(), pinned);
    std::thread([&] { EXPECT_EQ(platform::foundation::currentDate(), pinned) << "on another thread"; }).join();
    platform::foundation::pinCurrentDate(std::nullopt);
    const auto before = std::chrono::system_clock::now();
    EXPECT_GE(platform::foundation::currentDate(), before);
}

}  // namespace
