// End-to-end: the game in progress kept and continued across runs in one folder, and positions
// played from their codes, by the command line and by the clipboard keys.
#include "puzzle/deal_code.h"
#include "puzzle/solver.h"
#include "run_plix.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;
using testing::field;
using testing::runPlixIn;

constexpr const char* Keeping = "--headless --now 2026-03-01T10:00:00 --keep-game";
constexpr const char* KeepingNextDay = "--headless --now 2026-03-02T18:30:00 --keep-game";

class KeptGameRun : public ::testing::Test {
protected:
    void SetUp() override {
        static int number = 0;
        folder = fs::temp_directory_path() /
                 ("plix-kept-" + std::to_string(getpid()) + "-" + std::to_string(number++));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string fileText(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

// Two presses, one undone, a panel opened and closed: the next start shows the same position,
// presses, deal and clock, and redo still brings the undone press back.
TEST_F(KeptGameRun, TheNextStartContinuesTheGameWithItsClockAndHistory) {
    const auto first = runPlixIn(folder,
                                 "wait 1000\nkey tab\nkey space\nwait 4000\nkey tab\nkey space\n"
                                 "state\nkeydown ctrl\nkey z\nkeyup ctrl\nkey f1\nwait 60000\n"
                                 "key escape\nwait 3000\nstate\n",
                                 Keeping);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.stateLines.size(), 2u);
    const std::string& pressed = first.stateLines[0];
    const std::string& left = first.stateLines[1];
    EXPECT_EQ(field(left, "presses"), "2");
    EXPECT_EQ(field(left, "elapsed"), "00:08"); // the rules' minute is not play
    ASSERT_TRUE(fs::exists(folder / "plix.game"));

    const auto second = runPlixIn(
        folder, "state\nkeydown ctrl\nkey y\nkeyup ctrl\nwait 2000\nstate\n", KeepingNextDay);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    ASSERT_EQ(second.stateLines.size(), 2u);
    for (const char* name : {"game", "buttons", "presses", "elapsed", "deal", "par"}) {
        EXPECT_EQ(field(second.stateLines[0], name), field(left, name)) << name;
    }
    EXPECT_EQ(field(second.stateLines[1], "buttons"), field(pressed, "buttons"));
    EXPECT_EQ(field(second.stateLines[1], "elapsed"), "00:10");

    // Without asking, a scripted run neither continues the kept game nor touches it.
    const std::string kept = fileText("plix.game");
    const auto unasked = runPlixIn(folder, "key tab\nkey space\nstate\n");
    ASSERT_EQ(unasked.status, 0) << unasked.err;
    EXPECT_EQ(field(unasked.stateLines[0], "presses"), "1");
    EXPECT_EQ(fileText("plix.game"), kept);
}

TEST_F(KeptGameRun, ADamagedOrForeignFileIsToldOnceAndANewDealStarts) {
    const std::string fresh = runPlixIn(folder, "state\n").stateLines.at(0);
    for (const std::string& bytes :
         {std::string("name=Anonymous\n"), std::string("PLIX game in progress 1\ngame=9\n"),
          std::string("\x89PNG\r\n\x1A\n\0\0", 10)}) {
        std::ofstream(folder / "plix.game", std::ios::binary) << bytes;
        const auto run = runPlixIn(folder, "state\n", Keeping);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("plix.game"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(field(run.stateLines.at(0), "buttons"), field(fresh, "buttons"));
        EXPECT_EQ(fileText("plix.game.bad"), bytes);
        // Told once: the next start finds the game the last one kept.
        const auto next = runPlixIn(folder, "state\n", Keeping);
        EXPECT_EQ(next.err, "");
        fs::remove(folder / "plix.game");
    }
}

// A position one press from solved, as a code: the hinted press wins.
std::string codeOneFromSolved() {
    Puzzle puzzle;
    useGame(puzzle, Game::Beta);
    for (ButtonMask position = 3;; ++position) {
        if (std::popcount(position) > 1 && solve(puzzle, position).presses == 1) {
            return dealCodeText({Game::Beta, position}).data();
        }
    }
}

TEST_F(KeptGameRun, AWonGameIsNotKept) {
    std::ofstream(folder / "plix.game") << "left by an earlier game";
    const std::string code = codeOneFromSolved();
    const auto run =
        runPlixIn(folder, "key h\nkey space\nstate\n", std::string(Keeping) + " --deal " + code);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(field(run.stateLines.at(0), "screen"), "16"); // the win panel
    EXPECT_FALSE(fs::exists(folder / "plix.game"));
}

TEST_F(KeptGameRun, ACodePlaysItsPositionAndAMistypedOneIsRefused) {
    const std::string code = dealCodeText({Game::Gamma, 0x0F30C5}).data();
    const auto played = runPlixIn(folder, "state\n", "--headless --deal " + code);
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(field(played.stateLines.at(0), "game"), "2");
    EXPECT_EQ(field(played.stateLines.at(0), "buttons"), "101000110000110011110000");
    EXPECT_EQ(field(played.stateLines.at(0), "deal"), code);

    std::string mistyped = code;
    std::swap(mistyped[2], mistyped[3]);
    const auto refused = runPlixIn(folder, "state\n", "--headless --lang de --deal " + mistyped);
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_NE(refused.err.find(mistyped), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("check"), std::string::npos) << refused.err;
    EXPECT_EQ(field(refused.stateLines.at(0), "screen"), "0"); // play goes on, with a new deal
    EXPECT_NE(field(refused.stateLines.at(0), "deal"), mistyped);
}

// Ctrl+C in one deal, a new deal, Ctrl+V: the first deal's position again, from its start.
TEST_F(KeptGameRun, TheClipboardCarriesADealsCodeToAnotherDeal) {
    const auto run =
        runPlixIn(folder, "key tab\nkey space\nstate\nkeydown ctrl\nkey c\nkeyup ctrl\n"
                          "wait 1500\nkey f2\nstate\nkeydown ctrl\nkey v\nkeyup ctrl\n"
                          "state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 3u);
    const std::string copied = field(run.stateLines[0], "deal");
    EXPECT_NE(field(run.stateLines[1], "deal"), copied);
    EXPECT_EQ(field(run.stateLines[2], "deal"), copied);
    EXPECT_EQ(field(run.stateLines[2], "presses"), "0");
    const DealCodeReading read = readDealCode(copied);
    ASSERT_TRUE(read.code);
    std::string buttons;
    for (int b = 0; b < ButtonCount; ++b) {
        buttons += (read.code->position >> b & 1u) != 0 ? '1' : '0';
    }
    EXPECT_EQ(field(run.stateLines[2], "buttons"), buttons);
}

} // namespace
} // namespace plix
