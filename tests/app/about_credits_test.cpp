// The about screen from the control bar, the credits screen from its key code, and the language
// chosen by the locale or the command line.
#include "app/language.h"
#include "game_fixture.h"
#include "run_plix.h"

#include <vector>

namespace plix {
namespace {

using AboutAndCredits = testing::GameFixture;

// Clicks here open the about screen from the game. With the panel already open the same click must
// do nothing.
constexpr Point AboutCell{8, 424};
constexpr Point PanelCloseCell{315, 117}; // both panels have inset 6
constexpr Point PanelMiddle{216, 216};
// Right and bottom are exclusive, as the pixel loops below use them, so the box is 129 by 129
// pixels. PanelMiddle lies inside it, so a click there while the credits are open lands on the
// box.
constexpr Rect CreditsBox{152, 176, 281, 305};
// The first field is Ctrl. The down event of the Ctrl key already reports Ctrl as held, while its
// up event does not.
constexpr ShiftState WithCtrl{true, false};

TEST_F(AboutAndCredits, TheAboutCellOpensTheAboutScreenAndOnlyItsCloseCellClosesIt) {
    click(AboutCell.x, AboutCell.y);
    ASSERT_EQ(app->ui().screenState, Screen::About);
    EXPECT_FLOAT_EQ(app->ui().barFade, BarFadeDim);
    hoverAt(PanelCloseCell.x, PanelCloseCell.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::CloseBox);
    hoverAt(PanelMiddle.x, PanelMiddle.y);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    click(PanelMiddle.x, PanelMiddle.y);
    // The control bar stays out of reach while a panel is open: a second click on the about cell
    // neither closes the screen nor opens anything else.
    click(AboutCell.x, AboutCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::About);
    // Only the press is sent, without a release, so the checks below see the state between the
    // two. The panel must already be closed, with no item left hot under the resting pointer and
    // no click armed for the release to complete.
    app->mouseDown(MouseButton::Left, {}, PanelCloseCell.x, PanelCloseCell.y);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_EQ(app->ui().hotItem, HotItem::Nothing);
    EXPECT_FALSE(app->input().clickArmed);
}

// Each step is a key with Ctrl held or not.
struct Keys {
    const char* name;
    // Key code first, then whether Ctrl is held. Letters are given as their capital character
    // codes.
    std::vector<std::pair<int, bool>> presses;
    bool opens;
};

// Takes the leading keys by value and appends the seven letters without Ctrl, so an empty list
// gives just the code and a list with Ctrl gives eight presses.
std::vector<std::pair<int, bool>> lantern(std::vector<std::pair<int, bool>> before) {
    for (const char letter : std::string_view("LANTERN")) {
        before.emplace_back(letter, false);
    }
    return before;
}

TEST_F(AboutAndCredits, OnlyTheKeyCodeTypedInARowInTheGameOpensTheCredits) {
    // The cases fix how typed keys add up: a stray key in front spoils the code, but a press of
    // Ctrl after it makes a fresh start. A wrong letter in the middle spoils it too, and letters
    // typed with Ctrl held do not count.
    const Keys cases[] = {
        {"Ctrl then the code", lantern({{vk::Control, true}}), true},
        {"the code from the start", lantern({}), true},
        {"a key before the code", lantern({{'X', false}}), false},
        {"a key, Ctrl, the code", lantern({{'X', false}, {vk::Control, true}}), true},
        {"a key between",
         {{vk::Control, true},
          {'L', false},
          {'A', false},
          {'X', false},
          {'N', false},
          {'T', false},
          {'E', false},
          {'R', false},
          {'N', false}},
         false},
        {"the letters with Ctrl held",
         {{vk::Control, true},
          {'L', true},
          {'A', true},
          {'N', true},
          {'T', true},
          {'E', true},
          {'R', true},
          {'N', true}},
         false},
    };
    for (const Keys& test : cases) {
        // Each case gets its own host and app, so keys left over from one case cannot spoil or
        // complete the code of the next. The host is declared first and so outlives the app built
        // on it.
        HeadlessHost ownHost(testing::startTime().localDays, testing::startTime().calendarSeconds);
        AppSettings settings;
        settings.scoreFile = folder.path() / ScoreFileName;
        App fresh(ownHost, text.get(), settings);
        ownHost.attach(fresh);
        fresh.activate();
        fresh.repaint();
        for (const auto& [key, ctrl] : test.presses) {
            fresh.keyDown(key, ShiftState{ctrl, false});
            // On release the Ctrl key itself no longer counts as held, while a letter pressed
            // under Ctrl goes up with Ctrl still down: {'L', true} is released with true,
            // {vk::Control, true} with false.
            fresh.keyUp(key, ShiftState{ctrl && key != vk::Control, false});
        }
        EXPECT_EQ(fresh.ui().screenState, test.opens ? Screen::Credits : Screen::Game) << test.name;
        EXPECT_EQ(fresh.controls().creditsBox.visible(), test.opens) << test.name;
        if (test.opens) {
            // Opening the credits must use up the typed code, so that nothing of it is left in the
            // buffer.
            EXPECT_TRUE(fresh.input().keyBuffer.empty()) << test.name;
        }
    }
}

TEST_F(AboutAndCredits, TheKeyCodeOpensNothingInAnotherScreen) {
    click(AboutCell.x, AboutCell.y);
    // The same sequence opens the credits from the game, so only the open about panel can be what
    // stops it here.
    app->keyDown(vk::Control, WithCtrl);
    app->keyUp(vk::Control, {});
    for (const char letter : std::string_view("LANTERN")) {
        app->keyDown(letter, {});
    }
    EXPECT_EQ(app->ui().screenState, Screen::About);
    EXPECT_FALSE(app->controls().creditsBox.visible());
}

// Starts with Ctrl so that keys typed earlier do not spoil the code. The app must be showing the
// game, since other screens ignore the code.
void typeCreditsCode(App& app) {
    app.keyDown(vk::Control, WithCtrl);
    app.keyUp(vk::Control, {});
    for (const char letter : std::string_view("LANTERN")) {
        app.keyDown(letter, {});
        app.keyUp(letter, {});
    }
}

TEST_F(AboutAndCredits, TheCreditsShowTheirLabelsInTheGamesColoursAndTakeThemAllAwayOnClosing) {
    typeCreditsCode(*app);
    ASSERT_EQ(app->ui().screenState, Screen::Credits);
    hoverAt(PanelMiddle.x, PanelMiddle.y);
    const auto& labels = app->controls().creditLabels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(labels[i].visible());
        // The colours alternate by position: labels 0, 2, 4 take the hole colour and labels 1, 3,
        // 5 the face colour. Inserting a single label would shift every later one.
        const Vec4 colour = i % 2 == 0 ? app->scheme().holeColour() : app->scheme().faceColour();
        EXPECT_EQ(labels[i].textColour(), deviceColour(colour)) << labels[i].name();
    }
    // Over the box the window shows the labels, not the canvas under them.
    EXPECT_EQ(host.window().pixel(CreditsBox.left + 2, CreditsBox.top + 2), Black);
    click(PanelMiddle.x, PanelMiddle.y);
    EXPECT_EQ(app->ui().screenState, Screen::Credits) << "a press on a label closes nothing";

    click(PanelCloseCell.x, PanelCloseCell.y);
    ASSERT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_FALSE(app->controls().creditsBox.visible());
    for (const Label& label : labels) {
        EXPECT_FALSE(label.visible()) << label.name();
    }
    // The composed game frame reached the window where the box was, with nothing over it.
    int differing = 0;
    for (int y = CreditsBox.top; y < CreditsBox.bottom; ++y) {
        for (int x = CreditsBox.left; x < CreditsBox.right; ++x) {
            // Mismatches are counted instead of checked one by one, so a box left on the window
            // gives one failure with a number and not up to 16641 of them.
            differing += host.window().pixel(x, y) != app->canvas().pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// A two-letter code counts only when it is the whole language part: "hun_HU" and "deu" begin like
// Hungarian and German but give English, as does the too short "e".
TEST(Language, ALocaleOfOurLanguagesPicksItAnyOtherLanguageEnglishAndNoLanguageHungarian) {
    struct Case {
        const char* locale;
        int language;
    };
    for (const Case& test :
         {Case{"hu_HU.UTF-8", 0}, Case{"hu", 0}, Case{"en_GB.UTF-8", 1}, Case{"en", 1},
          Case{"en-US", 1}, Case{"EN_US", 1}, Case{"de_AT.UTF-8", 2}, Case{"de-DE", 2},
          Case{"de_CH.ISO-8859-1@euro", 2},
          // Another language: English, read by far more players than Hungarian.
          Case{"fr_FR.UTF-8", 1}, Case{"es_ES.UTF-8", 1}, Case{"es", 1}, Case{"ja_JP", 1},
          Case{"hun_HU", 1}, Case{"deu", 1}, Case{"e", 1},
          // No language at all.
          Case{"C", 0}, Case{"C.UTF-8", 0}, Case{"POSIX", 0}, Case{"", 0}}) {
        EXPECT_EQ(static_cast<int>(languageFromLocale(test.locale)), test.language) << test.locale;
    }
}

TEST(Language, TheCommandLineWinsOverTheLocaleAndRefusesAnyOther) {
    struct Case {
        const char* option;
        const char* environment;
        int status;
        // Compared as text with the field in the printed state. It stays empty for refused
        // options, where no state is read.
        const char* language;
    };
    // An empty variable counts as unset, so "LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8" falls through
    // to LANG and gives 1. LC_ALL=C is set, so it gives 0 although LANG is German. The option,
    // unlike a locale, must be spelt exactly: "EN" is refused.
    for (const Case& test : {
             Case{"", testing::PlainLocale, 0, "0"},
             Case{"", "LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", 0, "1"},
             Case{"", "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", 0, "2"},
             Case{"", "LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8", 0, "1"},
             Case{"", "LC_ALL= LC_MESSAGES= LANG=", 0, "0"},
             // The first variable set decides, even when it names no language of ours.
             Case{"", "LC_ALL=de_DE.UTF-8 LC_MESSAGES=en_US.UTF-8 LANG=hu_HU.UTF-8", 0, "2"},
             Case{"", "LC_ALL= LC_MESSAGES=en_US.UTF-8 LANG=de_DE.UTF-8", 0, "1"},
             Case{"", "LC_ALL=C LC_MESSAGES= LANG=de_DE.UTF-8", 0, "0"},
             Case{"--lang hu", "LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", 0, "0"},
             Case{"--lang en", testing::PlainLocale, 0, "1"},
             Case{"--lang de", "LC_ALL=en_US.UTF-8", 0, "2"},
             Case{"--lang fr", testing::PlainLocale, 2, ""},
             Case{"--lang EN", testing::PlainLocale, 2, ""},
             Case{"--lang", testing::PlainLocale, 2, ""},
         }) {
        const std::string what = std::string(test.environment) + " " + test.option;
        // Runs the program itself with one "state" command as its input, which is why exactly one
        // state line is expected. The fixed time keeps the run independent of the clock.
        const auto run = testing::runPlix(
            "state\n", std::string("--headless --now 2026-03-01T10:00:00 ") + test.option,
            test.environment);
        EXPECT_EQ(run.status, test.status) << what;
        if (test.status == 0) {
            // Must be an ASSERT: the next line reads element 0, which does not exist if nothing
            // was printed.
            ASSERT_EQ(run.stateLines.size(), 1u) << what;
            EXPECT_EQ(testing::field(run.stateLines[0], "language"), test.language) << what;
        } else {
            EXPECT_NE(run.err.find("--lang needs hu, en or de"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
        }
    }
}

} // namespace
} // namespace plix
