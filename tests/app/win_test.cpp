// The win: the solving press, the frozen time, the name box and recording the result.
#include "game_fixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace plix {
namespace {

class Win : public testing::GameFixture {
protected:
    void win() {
        const int button = arrangeWinningPress();
        ASSERT_GE(button, 0);
        const Point at = buttonPixel(button);
        click(at.x, at.y);
        ASSERT_EQ(app->ui().screenState, Screen::Win);
    }

    std::string scoreFileBytes() const {
        std::ifstream file(folder.path() / ScoreFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    const EditBox& nameBox() const { return app->controls().nameBox; }

    // Starts the game again in the same folder, reading its score file anew.
    void restart() { startApp(); }

    std::string settingsFileText() const {
        std::ifstream file(folder.path() / SettingsFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

constexpr Point WinCloseCell{315, 117};
constexpr Point ScoreListButton{216, 273};
constexpr Point NameBox{200, 238};
constexpr Rect TimeText{199, 184, 240, 200};
const std::string Odon = "\xD6"
                         "d\xF6n";
const std::string OdonTyped = "\xC3\x96"
                              "d\xC3\xB6n"; // as the system delivers it, in UTF-8
// The line below the score-list button: the presses and par, or a note for the player.
constexpr Rect LineBelowButton{110, 291, 322, 306};

TEST_F(Win, TheSolvingPressPlaysTheSoundAndOffersTheNameBoxWithItsTextSelected) {
    host.waitMilliseconds(2000);
    win();
    EXPECT_EQ(host.soundsPlayed(), 1);
    EXPECT_TRUE(nameBox().visible());
    EXPECT_EQ(app->controls().layer.focus(), &nameBox());
    EXPECT_EQ(nameBox().text(), "Anonymous");
    EXPECT_EQ(nameBox().selectionEnd() - nameBox().selectionStart(), 9u);
    app->mouseMove({}, NameBox.x, NameBox.y);
    EXPECT_EQ(app->cursor(), Cursor::IBeam);
}

TEST_F(Win, TheTimeStaysFrozenWhileTheScreenIsOpen) {
    host.waitMilliseconds(3000);
    win();
    host.waitMilliseconds(40);
    std::vector<Colour> before;
    for (int y = TimeText.top; y < TimeText.bottom; ++y) {
        for (int x = TimeText.left; x < TimeText.right; ++x) {
            before.push_back(host.window().pixel(x, y));
        }
    }
    host.waitMilliseconds(3000);
    std::size_t i = 0;
    for (int y = TimeText.top; y < TimeText.bottom; ++y) {
        for (int x = TimeText.left; x < TimeText.right; ++x) {
            ASSERT_EQ(host.window().pixel(x, y), before[i++]) << x << "," << y;
        }
    }
}

TEST_F(Win, ClosingRecordsTheTypedNameAndTimeAndDealsOn) {
    host.waitMilliseconds(3000);
    win();
    host.waitMilliseconds(3000);
    app->keyDown(vk::Backspace, {});
    app->textInput(OdonTyped);
    hoverAt(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::CloseBox);
    click(WinCloseCell.x, WinCloseCell.y);

    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_FALSE(nameBox().visible());
    EXPECT_EQ(countDrawnIn(app->buttonHeights()), 12) << "a new deal";
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0), Odon);
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "00:03");
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 1), "Anonymous");
    const std::string file = scoreFileBytes();
    ASSERT_EQ(file.size(), 4u + 20480u);
    const std::size_t entry = 4 + index(Game::Beta) * 5120;
    EXPECT_EQ(file.substr(entry, 5), "\x04" + Odon);
    EXPECT_EQ(file.substr(entry + 256, 6), "\x05"
                                           "00:03");
}

TEST_F(Win, TheNextWinOffersTheSameNameAndTheButtonOpensTheList) {
    win();
    app->textInput(OdonTyped);
    click(WinCloseCell.x, WinCloseCell.y);
    win();
    EXPECT_EQ(nameBox().text(), Odon);
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::ScoreListButton);
    EXPECT_EQ(app->cursor(), Cursor::Hand);
    hoverAt(216, 300); // inside the panel, beside the button
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    click(ScoreListButton.x, ScoreListButton.y);
    EXPECT_EQ(app->ui().screenState, Screen::HighScores);
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0), Odon);
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 1), Odon);
}

// The window delivers a key's text after the key itself and before its release; the key that
// wins is the press's, and neither its text nor its repeats while held reach the name box.
TEST_F(Win, TheKeyThatWinsNeverReachesTheNameBox) {
    struct Case {
        int key;
        const char* text; // what the window sends with the key, if anything
    };
    std::string offered = "Anonymous";
    for (const Case& winning : {Case{vk::Space, " "}, Case{vk::Enter, nullptr}}) {
        SCOPED_TRACE(winning.key);
        const int button = arrangeWinningPress();
        ASSERT_GE(button, 0);
        for (int tab = 0; tab < ButtonCount && app->ui().highlightButton != button; ++tab) {
            app->keyDown(vk::Tab, {});
            app->keyUp(vk::Tab, {});
        }
        ASSERT_EQ(app->ui().highlightButton, button);
        app->keyDown(winning.key, {});
        if (winning.text != nullptr) {
            app->textInput(winning.text); // the press is still going in as the text comes
        }
        finishAnimation(*app);
        ASSERT_EQ(app->ui().screenState, Screen::Win);
        for (int repeat = 0; repeat < 3; ++repeat) { // the key held, repeating
            app->keyDown(winning.key, {});
            if (winning.text != nullptr) {
                app->textInput(winning.text);
            }
        }
        EXPECT_EQ(app->ui().screenState, Screen::Win) << "Enter held does not record";
        EXPECT_EQ(nameBox().text(), offered);
        app->keyUp(winning.key, {});
        // A key pressed now is the winner's typing.
        app->keyDown('K', {});
        app->textInput("K");
        app->keyUp('K', {});
        EXPECT_EQ(nameBox().text(), "K");
        app->keyDown(vk::Enter, {});
        app->keyUp(vk::Enter, {});
        EXPECT_EQ(app->ui().screenState, Screen::Game);
        EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0), "K");
        finishAnimation(*app);
        offered = "K";
    }
}

// The name offered is the one last recorded, also once the game is started again; it is kept in
// the settings file beside the scores, in UTF-8.
TEST_F(Win, TheLastNameRecordedIsOfferedAfterARestart) {
    win();
    app->textInput(OdonTyped);
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(settingsFileText(), "name=" + OdonTyped + "\n");
    restart();
    win();
    EXPECT_EQ(nameBox().text(), Odon);
    EXPECT_EQ(nameBox().selectionStart(), 0u) << "offered selected, as ever";
    EXPECT_EQ(nameBox().selectionEnd(), Odon.size());
}

// A settings file the game cannot use is said once; the game offers what it can and never
// touches the score file for it.
TEST_F(Win, ADamagedSettingsFileIsReportedAndTheGameGoesOn) {
    struct Case {
        std::string bytes;
        std::string offered;
        std::string said;
    };
    const Case cases[] = {
        {"name=Kati\nnot a setting\n", "Kati", "line 2 is not a setting"},
        {"name=\xFF\xFE\n", "Anonymous", "not UTF-8"},
        {"name=\xE2\x82\xAC\xE2\x98\x83 Kati\n", "\x80 Kati", "letters a name cannot"},
        {"# kept by a newer game\ntheme=dark\nname=Bori\n", "Bori", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bytes);
        std::filesystem::remove(folder.path() / ScoreFileName);
        std::ofstream(folder.path() / SettingsFileName, std::ios::binary) << test.bytes;
        ::testing::internal::CaptureStderr();
        restart();
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (test.said.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(test.said), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        EXPECT_FALSE(std::filesystem::exists(folder.path() / ScoreFileName));
        win();
        EXPECT_EQ(nameBox().text(), test.offered);
    }
    // The next save keeps what the file held: unknown settings stay, a damaged file is kept aside.
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(settingsFileText(), "theme=dark\nname=Bori\n");
}

// The square's corners are its centre (216, 273) less and plus 17.5, each truncated.
TEST_F(Win, TheScoreListSquareRunsFromItsTruncatedCornersOnEverySide) {
    win();
    struct Case {
        Point at;
        HotItem hot;
    };
    for (const Case& test :
         {Case{{198, 255}, HotItem::ScoreListButton}, Case{{198, 273}, HotItem::ScoreListButton},
          Case{{216, 255}, HotItem::ScoreListButton}, Case{{233, 290}, HotItem::ScoreListButton},
          Case{{197, 273}, HotItem::Nothing}, Case{{216, 254}, HotItem::Nothing},
          Case{{234, 273}, HotItem::Nothing}, Case{{216, 291}, HotItem::Nothing}}) {
        hoverAt(test.at.x, test.at.y);
        EXPECT_EQ(app->ui().hotItem, test.hot) << test.at.x << ", " << test.at.y;
    }
}

// Found by the soak run: with the button lit and the hover frozen by Ctrl, the close cell records
// the result once and the button's id does not follow the game screen.
TEST_F(Win, TheCloseCellUnderAFrozenHoverRecordsOnceAndLeavesNothingLit) {
    win();
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    ASSERT_EQ(app->ui().hotItem, HotItem::ScoreListButton);
    app->keyDown(vk::Control, {true, false});
    hoverAt(WinCloseCell.x, WinCloseCell.y);
    ASSERT_EQ(app->ui().hotItem, HotItem::ScoreListButton);
    app->mouseDown(MouseButton::Left, {true, false}, WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 1), "Anonymous")
        << "recorded once";
}

TEST_F(Win, PressesOnTheNameBoxAreTheBoxsOwn) {
    win();
    const float lastX = app->input().lastMouseX;
    click(NameBox.x, NameBox.y);
    EXPECT_EQ(app->input().lastMouseX, lastX);
    EXPECT_EQ(app->ui().screenState, Screen::Win);
    EXPECT_EQ(nameBox().selectionStart(), nameBox().selectionEnd()) << "the click placed the caret";
}

TEST_F(Win, AFailedSaveKeepsTheResultInMemoryAndTheGameGoesOn) {
    std::filesystem::create_directories(folder.path() / ScoreFileName); // a folder in the way
    win();
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0), "Anonymous");
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "00:00");
}

// While the name box waits for a name, the window may sleep until its caret's next blink: nothing
// is shown before, the blink right after.
TEST_F(Win, QuietTimeLastsUntilTheCaretBlinks) {
    win();
    hoverAt(NameBox.x, NameBox.y);
    host.waitMilliseconds(1000);
    for (int blink = 0; blink < 3; ++blink) {
        // The tick after a blink looks at the panel again.
        for (int tick = 0; tick < 2 && app->quietMilliseconds() == 0; ++tick) {
            host.waitMilliseconds(20);
        }
        const std::uint64_t quiet = app->quietMilliseconds();
        ASSERT_GT(quiet, 20u);
        ASSERT_LE(quiet, 480u);
        long before = host.presents();
        host.waitMilliseconds(static_cast<int>(quiet));
        EXPECT_EQ(host.presents(), before) << "blink " << blink;
        before = host.presents();
        host.waitMilliseconds(20);
        EXPECT_EQ(host.presents(), before + 1) << "blink " << blink;
    }
    app->textInput("K");
    EXPECT_EQ(app->quietMilliseconds(), 0u) << "a name is being typed";
}

std::vector<Colour> pixelsOf(const HeadlessHost& host, Rect area) {
    std::vector<Colour> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(host.window().pixel(x, y));
        }
    }
    return pixels;
}

// Letters a name cannot hold are not typed, and the panel says so where the player looks, until
// a letter it can hold is typed.
TEST_F(Win, TypingOnlyLettersANameCannotHoldIsToldOnThePanel) {
    win();
    app->keyDown(vk::Backspace, {});
    host.waitMilliseconds(40);
    const std::vector<Colour> pressLine = pixelsOf(host, LineBelowButton);

    app->textInput("\xE6\xBC\xA2\xE5\xAD\x97"); // two CJK characters
    host.waitMilliseconds(40);
    EXPECT_EQ(nameBox().text(), "");
    EXPECT_NE(pixelsOf(host, LineBelowButton), pressLine) << "the note replaces the press line";

    app->textInput("\xC3\x89va"); // "Éva"
    host.waitMilliseconds(40);
    EXPECT_EQ(nameBox().text(), "\xC9va");
    EXPECT_EQ(pixelsOf(host, LineBelowButton), pressLine) << "the note went";
}

// The clock counts on past the hour, so a win after an hour ranks behind a quicker one instead of
// passing for 00:05.
TEST_F(Win, AWinAfterAnHourRanksBehindAQuickerOne) {
    host.waitMilliseconds((3600 + 5) * 1000);
    win();
    EXPECT_NE(app->stateJson().find("\"elapsed\":\"60:05\""), std::string::npos)
        << app->stateJson();
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "02:00")
        << "60:05 is slower than all ten";
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 9), "20:00");
    host.waitMilliseconds(30 * 1000);
    win();
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "00:30");
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 1), "02:00");
}

// A time past the hour is written as the clock shows it and read back whole at the next start.
TEST_F(Win, ATimePastTheHourIsSavedAndReadBack) {
    HighScoreTable slow = defaultScoreTable();
    for (int place = 0; place < ScorePlaces; ++place) {
        slow.entry(static_cast<int>(index(Game::Beta)), place).timeBytes[0] =
            '9'; // 92:00 ... 90:00
    }
    const ScoreFileBytes bytes = plix::scoreFileBytes(slow);
    std::ofstream(folder.path() / ScoreFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    restart();
    host.waitMilliseconds((3600 + 5) * 1000);
    win();
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "60:05");

    restart();
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "60:05");
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 1), "92:00")
        << "nothing read as damaged";
}

// A game longer than the clock shows (99:59) is not listed at a time it did not take: the panel
// says so, and the table and the file stay as they were.
TEST_F(Win, AGameLongerThan99Minutes59IsNotListed) {
    const HighScoreTable before = app->scores();
    host.waitMilliseconds(100 * 60 * 1000);
    win();
    host.waitMilliseconds(40);
    const std::vector<Colour> note = pixelsOf(host, LineBelowButton);
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_EQ(app->scores(), before);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ScoreFileName));

    win();
    host.waitMilliseconds(40);
    EXPECT_NE(pixelsOf(host, LineBelowButton), note) << "a quick win shows its presses instead";
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->scores().time(static_cast<int>(index(Game::Beta)), 0), "00:00");
}

// Only a normal deal dealt at random and never restarted is ranked; the others (the day's, a hard
// one, a restarted one, one from a code) are won as usual.
TEST_F(Win, OnlyANormalDealDealtAtRandomAndNeverRestartedEntersTheList) {
    const HighScoreTable before = app->scores();
    const std::vector<std::pair<const char*, std::function<void()>>> unranked{
        {"the day's deal", [&] { app->keyDown('D', {}); }},
        {"a hard deal",
         [&] {
             app->puzzle().difficulty = Difficulty::Hard;
             app->keyDown(vk::F2, {});
         }},
        {"a restarted deal",
         [&] {
             app->puzzle().difficulty = Difficulty::Normal;
             app->keyDown(vk::F2, {});
             finishAnimation(*app);
             app->keyDown('R', ShiftState{true, false});
         }},
        {"a deal played from its code",
         [&] {
             app->keyDown(vk::F2, {});
             finishAnimation(*app);
             app->keyDown('C', ShiftState{true, false});
             app->keyDown('V', ShiftState{true, false});
         }},
    };
    for (const auto& [name, deal] : unranked) {
        SCOPED_TRACE(name);
        deal();
        finishAnimation(*app);
        win();
        click(WinCloseCell.x, WinCloseCell.y);
        EXPECT_EQ(app->scores(), before);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ScoreFileName));
    win(); // the normal deal dealt after the last win
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_NE(app->scores(), before);
}

TEST_F(Win, TheDaysDealsWinOffersItsResultAsALineToShare) {
    app->keyDown('D', {});
    finishAnimation(*app);
    host.waitMilliseconds(83'000);
    win();
    const std::string line =
        "PLIX B\xC3\xA9ta 2026-03-01 \xE2\x80\x94 01:23, 1 l\xC3\xA9p\xC3\xA9s (par ";
    app->keyDown('C', ShiftState{true, false});
    EXPECT_EQ(host.copied().substr(0, line.size()), line);
    EXPECT_EQ(app->ui().screenState, Screen::Win);
    EXPECT_EQ(nameBox().text(), "Anonymous") << "Ctrl+C types nothing";

    host.copyText("");
    click(WinCloseCell.x, WinCloseCell.y);
    win(); // a normal deal: nothing to share
    app->keyDown('C', ShiftState{true, false});
    EXPECT_EQ(host.copied(), "");
}

} // namespace
} // namespace plix
