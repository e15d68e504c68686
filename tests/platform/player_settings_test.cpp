/*
 * Checks where the player's settings file lives and how PlayerSettings passes through KeptSettings
 * to disk and back. writePlayerSettings() puts the choices into a KeptSettings and saves it;
 * load() in the fixture plays the next start, reading the file anew and turning its values into a
 * PlayerSettings. A missing file is quietly taken as the defaults, while a damaged one gives the
 * defaults and a message.
 */
#include "platform/files/player_settings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

class PlayerSettingsTest : public testing::Test {
protected:
    PlayerSettingsTest()
        : folder_(fs::temp_directory_path() / ("plix-player-" + std::to_string(getpid()))) {
        // The folder is removed but not made again, so saving has to create the whole path.
        fs::remove_all(folder_);
    }
    ~PlayerSettingsTest() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "plix" / "settings"; }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& bytes) const {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // What a game starting now reads, and the message it gives.
    std::string load(PlayerSettings& settings) const {
        KeptSettings kept(file());
        std::string problem = kept.load();
        // A message from loading the file comes first, and the values are then not read at all,
        // which leaves the settings as the caller passed them.
        return problem.empty() ? readPlayerSettings(kept, settings) : problem;
    }

    fs::path folder_;
};

TEST(PlayerSettingsFile, LivesInTheConfigFolderOrElseInHome) {
    EXPECT_EQ(playerSettingsFile("/cfg", "/home/kati"), fs::path("/cfg/plix/settings"));
    EXPECT_EQ(playerSettingsFile(nullptr, "/home/kati"),
              fs::path("/home/kati/.config/plix/settings"));
    // An empty or relative config folder is passed over just like a null one; a relative home
    // leaves no place at all.
    EXPECT_EQ(playerSettingsFile("", "/home/kati"), fs::path("/home/kati/.config/plix/settings"));
    EXPECT_EQ(playerSettingsFile("relative/cfg", "/home/kati"),
              fs::path("/home/kati/.config/plix/settings"));
    EXPECT_EQ(playerSettingsFile(nullptr, "relative"), std::nullopt);
    EXPECT_EQ(playerSettingsFile(nullptr, nullptr), std::nullopt);
}

TEST_F(PlayerSettingsTest, WhatIsWrittenIsReadBackAtTheNextStartInANewFolder) {
    PlayerSettings chosen;
    // The negative coordinate checks that a window placed partly off the desktop's origin survives
    // the trip.
    chosen.window = WindowPlacement{0, 1000, 700, -20, 35, true, true};
    chosen.language = "de";
    chosen.soundOn = false;
    KeptSettings kept(file());
    ASSERT_EQ(kept.load(), "");
    ASSERT_EQ(writePlayerSettings(chosen, kept), "");
    EXPECT_EQ(fs::status(file().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all)
        << "the new folder is the player's own";

    PlayerSettings read;
    EXPECT_EQ(load(read), "");
    EXPECT_EQ(read, chosen);
    // The local variable hides the fixture's read(), hence the this->.
    EXPECT_NE(this->read().find("fullscreen=1\n"), std::string::npos);
}

TEST_F(PlayerSettingsTest, AMissingFileOrAPlaceWithOneCoordinateGivesTheDefaults) {
    PlayerSettings read;
    read.soundOn = false;
    EXPECT_EQ(load(read), "");
    // The sound switched off beforehand must be back at its default: reading sets what the file
    // does not mention, too.
    EXPECT_EQ(read, PlayerSettings{});
    write("x=40\nwidth=900\nheight=600\n");
    EXPECT_EQ(load(read), "");
    // An x without its y is dropped, but the size in the same file still counts.
    EXPECT_FALSE(read.window.x);
    EXPECT_EQ(read.window.width, 900);
}

TEST_F(PlayerSettingsTest, ADamagedFileIsReportedAndGivesWayWholeToTheDefaults) {
    const struct {
        const char* bytes;
        const char* why;
    } cases[] = {
        {"language=fr\nsound=0\n", "a language the game has no texts for"},
        {"sound=0\nwidth=wide\n", "a size that is not a number"},
        {"sound=0\nwidth=0\n", "a size of nothing"},
        {"sound=0\nfullscreen=yes\n", "a switch that is not 0 or 1"},
        {"sound=0\nx=99999999999\n", "a place past any desktop"},
        {"sound=0\nthis line is no setting\n", "a line that is not key=value"},
        {"sound=0\n\xFF\xFE\n", "bytes that are not UTF-8"},
    };
    for (const auto& test : cases) {
        write(test.bytes);
        PlayerSettings read;
        EXPECT_NE(load(read), "") << test.why;
        // The cases hold a valid sound=0 beside the fault, or a fault in a first line before it;
        // comparing the whole struct shows that nothing is half applied.
        EXPECT_EQ(read, PlayerSettings{}) << test.why;
    }
    // The next save replaces it: the next start finds the defaults and nothing to report.
    write("sound=0\nlanguage=fr\nfullscreen=yes\n");
    KeptSettings kept(file());
    kept.load();
    PlayerSettings defaults;
    EXPECT_NE(readPlayerSettings(kept, defaults), "");
    // Goes through the same KeptSettings that holds the bad values, so writing the defaults must
    // overwrite both language and fullscreen, or the next start would report them again.
    ASSERT_EQ(writePlayerSettings(defaults, kept), "");
    PlayerSettings read;
    EXPECT_EQ(load(read), "");
    EXPECT_EQ(read, PlayerSettings{});
}

} // namespace
} // namespace plix
