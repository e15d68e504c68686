// The win: the solving press, the frozen time, the name box and recording the result.
#include "game_fixture.h"

#include <fstream>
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
        ASSERT_EQ(app->ui().screenState, screen::Win);
    }

    std::string scoreFileBytes() const {
        std::ifstream file(folder.path() / ScoreFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    const EditBox& nameBox() const { return app->controls().nev; }
};

constexpr Point WinCloseCell{315, 117};
constexpr Point ScoreListButton{216, 273};
constexpr Point NameBox{200, 238};
constexpr Rect TimeText{199, 184, 240, 200};
const std::string Odon = "\xD6"
                         "d\xF6n";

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
    app->textInput(Odon);
    hoverAt(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().hotItem, hot::CloseBox);
    click(WinCloseCell.x, WinCloseCell.y);

    EXPECT_EQ(app->ui().screenState, screen::Game);
    EXPECT_FALSE(nameBox().visible());
    EXPECT_EQ(countPushed(app->puzzle()), 12) << "a new deal";
    EXPECT_EQ(app->scores().name(game::Beta, 0), Odon);
    EXPECT_EQ(app->scores().time(game::Beta, 0), "00:03");
    EXPECT_EQ(app->scores().name(game::Beta, 1), "Anonymous");
    const std::string file = scoreFileBytes();
    ASSERT_EQ(file.size(), 4u + 20480u);
    const std::size_t entry = 4 + game::Beta * 5120;
    EXPECT_EQ(file.substr(entry, 5), "\x04" + Odon);
    EXPECT_EQ(file.substr(entry + 256, 6), "\x05"
                                           "00:03");
}

TEST_F(Win, TheNextWinOffersTheSameNameAndTheButtonOpensTheList) {
    win();
    app->textInput(Odon);
    click(WinCloseCell.x, WinCloseCell.y);
    win();
    EXPECT_EQ(nameBox().text(), Odon);
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    EXPECT_EQ(app->ui().hotItem, hot::ScoreListButton);
    EXPECT_EQ(app->cursor(), Cursor::Hand);
    hoverAt(216, 300); // inside the panel, beside the button
    EXPECT_EQ(app->ui().hotItem, hot::Nothing);
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    click(ScoreListButton.x, ScoreListButton.y);
    EXPECT_EQ(app->ui().screenState, screen::HighScores);
    EXPECT_EQ(app->scores().name(game::Beta, 0), Odon);
    EXPECT_EQ(app->scores().name(game::Beta, 1), Odon);
}

// The square's corners are its centre (216, 273) less and plus 17.5, each truncated.
TEST_F(Win, TheScoreListSquareRunsFromItsTruncatedCornersOnEverySide) {
    win();
    struct Case {
        Point at;
        int hot;
    };
    for (const Case& test :
         {Case{{198, 255}, hot::ScoreListButton}, Case{{198, 273}, hot::ScoreListButton},
          Case{{216, 255}, hot::ScoreListButton}, Case{{233, 290}, hot::ScoreListButton},
          Case{{197, 273}, hot::Nothing}, Case{{216, 254}, hot::Nothing},
          Case{{234, 273}, hot::Nothing}, Case{{216, 291}, hot::Nothing}}) {
        hoverAt(test.at.x, test.at.y);
        EXPECT_EQ(app->ui().hotItem, test.hot) << test.at.x << ", " << test.at.y;
    }
}

// Found by the soak run: with the button lit and the hover frozen by Ctrl, the close cell records
// the result once and the button's id does not follow the game screen.
TEST_F(Win, TheCloseCellUnderAFrozenHoverRecordsOnceAndLeavesNothingLit) {
    win();
    hoverAt(ScoreListButton.x, ScoreListButton.y);
    ASSERT_EQ(app->ui().hotItem, hot::ScoreListButton);
    app->keyDown(vk::Control, {true, false});
    hoverAt(WinCloseCell.x, WinCloseCell.y);
    ASSERT_EQ(app->ui().hotItem, hot::ScoreListButton);
    app->mouseDown(MouseButton::Left, {true, false}, WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().screenState, screen::Game);
    EXPECT_EQ(app->ui().hotItem, hot::Nothing);
    EXPECT_EQ(app->scores().name(game::Beta, 1), "Anonymous") << "recorded once";
}

TEST_F(Win, PressesOnTheNameBoxAreTheBoxsOwn) {
    win();
    const float lastX = app->input().lastMouseX;
    click(NameBox.x, NameBox.y);
    EXPECT_EQ(app->input().lastMouseX, lastX);
    EXPECT_EQ(app->ui().screenState, screen::Win);
    EXPECT_EQ(nameBox().selectionStart(), nameBox().selectionEnd()) << "the click placed the caret";
}

TEST_F(Win, AFailedSaveKeepsTheResultInMemoryAndTheGameGoesOn) {
    std::filesystem::create_directories(folder.path() / ScoreFileName); // a folder in the way
    win();
    click(WinCloseCell.x, WinCloseCell.y);
    EXPECT_EQ(app->ui().screenState, screen::Game);
    EXPECT_EQ(app->scores().name(game::Beta, 0), "Anonymous");
    EXPECT_EQ(app->scores().time(game::Beta, 0), "00:00");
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

} // namespace
} // namespace plix
