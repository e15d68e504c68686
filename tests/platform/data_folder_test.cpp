/*
 * Checks how the player's data folder is chosen and how it is entered. playerDataFolder is given
 * the two environment values as arguments, so its cases need no change to the real environment.
 * enterFolder works on the real file system: it creates what is missing, makes the folder the
 * working folder, and on failure returns false with a reason in its error string. Those tests run
 * inside a temporary root that the fixture creates before each test and removes after it.
 */
#include "platform/files/data_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

// An empty or relative value counts the same as an unset one. With "relative/data" and "/home/eva"
// the choice falls to the home folder, and with "data" and "home/eva" nothing usable is left, so
// the result is empty.
TEST(PlayerDataFolderTest, XdgDataHomeWhenAbsoluteElseTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/data", "/home/eva", "/data/plix"},
        {"/data/", "/home/eva", "/data/plix"},
        {nullptr, "/home/eva", "/home/eva/.local/share/plix"},
        {"", "/home/eva", "/home/eva/.local/share/plix"},
        {"relative/data", "/home/eva", "/home/eva/.local/share/plix"},
        {"/data", nullptr, "/data/plix"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
        {"data", "home/eva", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto folder = playerDataFolder(c.xdgDataHome, c.home);
        // Normalised so that a trailing or doubled slash in the input does not matter; an empty
        // result passes through and is compared as it is.
        EXPECT_EQ(folder ? folder->lexically_normal() : folder, c.folder)
            << "XDG_DATA_HOME " << (c.xdgDataHome ? c.xdgDataHome : "unset") << ", HOME "
            << (c.home ? c.home : "unset");
    }
}

// Each case changes the working folder, so it is put back afterwards.
class EnterFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs at the same time apart; anything left under that
        // name is removed before use.
        root_ = fs::temp_directory_path() /
                ("plix_data_folder_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Readable by others on purpose: this differs from the owner-only permissions of created
        // folders, so a change to the root would show.
        fs::permissions(root_,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }
    void TearDown() override {
        // The working folder may lie inside the root, so the test leaves it before the root is
        // deleted.
        fs::current_path(started_);
        fs::remove_all(root_);
    }

    // Taken while the fixture is constructed, before a test can move elsewhere.
    fs::path started_ = fs::current_path();
    fs::path root_;
};

TEST_F(EnterFolderTest, CreatesMissingFoldersPrivateAndWorksInTheLast) {
    const fs::path folder = root_ / "home" / ".local" / "share" / "plix";
    std::string error;
    ASSERT_TRUE(enterFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), folder);
    // Walks up from plix through share and .local to home, and stops before the root, which
    // existed already.
    for (fs::path created = folder; created != root_; created = created.parent_path()) {
        EXPECT_EQ(fs::status(created).permissions(), fs::perms::owner_all) << created;
    }
    EXPECT_EQ(fs::status(root_).permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read)
        << "a folder that was there keeps its permissions";

    // Entering it again, with a score file inside, changes nothing there.
    std::ofstream("plixhigh.scr") << "scores";
    // Moves away first, so the second call has to change the working folder again.
    fs::current_path(root_);
    ASSERT_TRUE(enterFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_TRUE(fs::exists(folder / "plixhigh.scr"));
}

TEST_F(EnterFolderTest, AFileInTheWayIsAOneLineReasonAndTheWorkingFolderStays) {
    std::ofstream(root_ / "share") << "not a folder";
    fs::current_path(root_);
    std::string error;
    EXPECT_FALSE(enterFolder(root_ / "share" / "plix", error));
    // The reason names both the folder that was wanted and the file that blocks it.
    EXPECT_NE(error.find((root_ / "share" / "plix").string()), std::string::npos) << error;
    EXPECT_NE(error.find((root_ / "share").string() + " is not a folder"), std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(fs::current_path(), root_);

    // A name with control characters in it (XDG_DATA_HOME can hold anything) shows them escaped.
    std::ofstream(root_ / "a\nb\x1B[2J") << "not a folder";
    error.clear();
    EXPECT_FALSE(enterFolder(root_ / "a\nb\x1B[2J" / "plix", error));
    // The newline is expected as the four visible characters \x0A, and the escape byte as \x1B.
    EXPECT_NE(error.find((root_ / "a\\x0Ab\\x1B[2J" / "plix").string()), std::string::npos)
        << error;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // count them as control characters.
    EXPECT_EQ(std::count_if(error.begin(), error.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
              0);
}

// A name longer than the system takes fails part way down; the folders made before it are
// removed again.
TEST_F(EnterFolderTest, AFailedAttemptLeavesNoFoldersBehind) {
    fs::current_path(root_);
    fs::path folder = root_;
    // Each name of 250 characters fits the usual limit of 255, but twenty of them with their
    // slashes come to 5020, more than the 4096 a Linux path may have. The first levels can
    // therefore be created before a deeper one fails.
    for (int level = 0; level < 20; ++level) {
        folder /= std::string(250, static_cast<char>('a' + level));
    }
    folder /= "plix";
    std::string error;
    EXPECT_FALSE(enterFolder(folder, error));
    EXPECT_NE(error.find("cannot use the data folder"), std::string::npos) << error;
    EXPECT_EQ(fs::current_path(), root_);
    EXPECT_TRUE(fs::is_empty(root_)) << "folders were left behind";
}

} // namespace
} // namespace plix
