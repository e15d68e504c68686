// End-to-end: --data-folder makes the player's data folder the working folder, where the scores
// and a script's shots are written. It is the window's option: scripted headless runs keep to
// their own folder.
#include "run_plix.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;
using testing::runPlix;

class DataFolderE2e : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("plix-data-e2e-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        if (const char* value = std::getenv("XDG_DATA_HOME")) {
            saved_ = value;
        }
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        fs::remove_all(root_);
    }

    fs::path root_;
    std::optional<std::string> saved_;
};

// The window on SDL's invisible driver. LeakSanitizer would report the display libraries'
// one-time allocations.
const std::string Window = std::string(testing::PlainLocale) +
                           " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"
                           " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";

TEST_F(DataFolderE2e, PlaysInTheDataFolderCreatedPrivate) {
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    const auto run = runPlix("shot here.png\nexit\n", "--data-folder", Window);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(root_ / "data" / "plix" / "here.png"));
    EXPECT_EQ(fs::status(root_ / "data" / "plix").permissions(), fs::perms::owner_all);
}

TEST_F(DataFolderE2e, AFolderThatCannotBeMadeEndsWithStatusOne) {
    std::ofstream(root_ / "data") << "a file where the folder would go";
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    const auto run = runPlix("state\nexit\n", "--data-folder", Window);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find((root_ / "data" / "plix").string() + ": " + (root_ / "data").string() +
                           " is not a folder"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.stateLines.empty());
}

TEST_F(DataFolderE2e, AHeadlessRunNeverTouchesThePlayersDataFolder) {
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    const auto run = runPlix("state\n", "--headless --data-folder");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.stateLines.empty());
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

} // namespace
} // namespace plix
