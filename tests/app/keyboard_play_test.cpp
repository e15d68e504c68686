// Keyboard and right-button play, undo, redo, restart, the hint and the press count, as a player's
// script drives them and as the state reports them. The fixture's game is the one the scripted run
// starts with (same start time), so it tells the script where the buttons are and what the deal's
// shortest solutions are.
#include "game_fixture.h"
#include "puzzle/solver.h"
#include "run_plix.h"
#include "screens/game_screen.h"
#include "screens/play_texts.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace plix {
namespace {

using testing::field;

std::string buttonsOf(ButtonMask position) {
    std::string text;
    for (int b = 0; b < ButtonCount; ++b) {
        text += (position >> b & 1u) != 0 ? '1' : '0';
    }
    return text;
}

std::string eyeOf(const Camera& camera) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.4f,%.4f,%.4f]", static_cast<double>(camera.eye.x),
                  static_cast<double>(camera.eye.y), static_cast<double>(camera.eye.z));
    return text;
}

// Heights as the state writes them when every button rests at its state.
std::string restingHeights(ButtonMask position) {
    std::string text = "[";
    for (int b = 0; b < ButtonCount; ++b) {
        if (b > 0) {
            text += ',';
        }
        text += (position >> b & 1u) != 0 ? '1' : '0';
    }
    return text + "]";
}

class KeyboardPlay : public testing::GameFixture {
protected:
    ButtonMask start() const { return buttonMaskOf(app->puzzle()); }
    int par() const { return solve(app->puzzle(), start()).presses; }

    void key(int virtualKey, ShiftState shift = {}) {
        app->keyDown(virtualKey, shift);
        app->keyUp(virtualKey, shift);
        app->batchEnd();
    }
    int highlight() const { return app->ui().highlightButton; }
};

TEST_F(KeyboardPlay, EveryNewKeyLeavesTheStateItShould) {
    const int button = visibleButton(0);
    ASSERT_GE(button, 0);
    const Point at = buttonPixel(button);
    const ButtonMask before = start();
    const ButtonMask after = pressedMask(app->puzzle(), before, button);
    const Solution fromAfter = solve(app->puzzle(), after);
    const int dealPar = par();
    // The hint of step 6 may turn the cube: the same press and hint here turn it the same way.
    click(at.x, at.y);
    key('H');
    Camera camera = app->camera();

    std::ostringstream script;
    script << "move " << at.x << ' ' << at.y << "\nwait 40\n"
           << "click " << at.x << ' ' << at.y << "\nwait 1500\nstate\n" // 0 a press
           << "keydown ctrl\nkey z\nkeyup ctrl\nstate\n"                // 1 undo
           << "keydown ctrl\nkey y\nkeyup ctrl\nstate\n"                // 2 redo
           << "keydown ctrl\nkey z\nkeyup ctrl\n"                       //   undo again,
           << "keydown ctrl\nkeydown shift\nkey z\nkeyup shift\nkeyup ctrl\nstate\n" // 3 redo
           << "keydown ctrl\nkey y\nkeyup ctrl\nstate\n"                    // 4 nothing to redo
           << "keydown ctrl\nkey r\nkeyup ctrl\nstate\n"                    // 5 restart
           << "keydown ctrl\nkey y\nkeyup ctrl\nkey h\nstate\n"             // 6 the hint
           << "wait 2100\nstate\n"                                          // 7 it went out
           << "key tab\nstate\n"                                            // 8 highlight
           << "key enter\nstate\n"                                          // 9 pressed
           << "key left\nkey up\nstate\n"                                   // 10 turned
           << "down 200 200 right\nup 200 200 right\nwait 40\nstate\n"      // 11 nothing
           << "down 200 200 right\nmove 170 190\nup 170 190 right\nstate\n" // 12 turned
           << "key f1\nstate\nkey escape\nstate\n"                          // 13, 14 help
           << "key f2\nwait 40\nstate\n"                                    // 15 new deal
           << "click 430 3\nstate\nkey escape\nstate\n";                    // 16, 17 quit: no
    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 18u);
    const auto& state = run.stateLines;

    EXPECT_EQ(field(state[0], "buttons"), buttonsOf(after));
    EXPECT_EQ(field(state[0], "presses"), "1");
    EXPECT_EQ(field(state[0], "par"), std::to_string(dealPar));
    // Undo puts buttons and heights back; the press still counts and the clock runs on.
    EXPECT_EQ(field(state[1], "buttons"), buttonsOf(before));
    EXPECT_EQ(field(state[1], "heights"), restingHeights(before));
    EXPECT_EQ(field(state[1], "presses"), "1");
    EXPECT_EQ(field(state[1], "elapsed"), "00:01");
    EXPECT_EQ(field(state[2], "buttons"), buttonsOf(after));
    EXPECT_EQ(field(state[2], "heights"), restingHeights(after));
    EXPECT_EQ(field(state[3], "buttons"), buttonsOf(after));
    EXPECT_EQ(field(state[4], "buttons"), buttonsOf(after));
    EXPECT_EQ(field(state[5], "buttons"), buttonsOf(before));
    EXPECT_EQ(field(state[5], "presses"), "1");
    EXPECT_EQ(field(state[5], "par"), std::to_string(dealPar)); // the deal's, not the position's

    // The hint names a button whose press leaves one press fewer to go, and goes out by itself.
    EXPECT_EQ(field(state[6], "buttons"), buttonsOf(after)); // redo after restart
    const int hint = std::stoi(field(state[6], "hint"));
    ASSERT_TRUE(isButton(hint));
    EXPECT_EQ((after >> hint & 1u), 0u);
    EXPECT_EQ(solve(app->puzzle(), pressedMask(app->puzzle(), after, hint)).presses,
              fromAfter.presses - 1);
    EXPECT_EQ(field(state[7], "hint"), "-1");

    // Tab lights a button that is out; Enter presses it and the light leaves it.
    const int lit = std::stoi(field(state[8], "highlight"));
    ASSERT_TRUE(isButton(lit));
    EXPECT_EQ((after >> lit & 1u), 0u);
    EXPECT_EQ(field(state[9], "buttons"), buttonsOf(pressedMask(app->puzzle(), after, lit)));
    EXPECT_EQ(field(state[9], "presses"), "2");
    EXPECT_EQ(field(state[9], "highlight"), "-1");

    // The arrows turn as a ten-pixel Ctrl-drag does; a right drag as Ctrl + move.
    orbitCamera(camera, 0.1f, 0.0f);
    orbitCamera(camera, 0.0f, 0.1f);
    EXPECT_EQ(field(state[10], "eye"), eyeOf(camera));
    EXPECT_EQ(field(state[11], "eye"), eyeOf(camera));
    EXPECT_EQ(field(state[11], "buttons"), field(state[10], "buttons"));
    orbitCamera(camera, 0.3f, 0.1f);
    EXPECT_EQ(field(state[12], "eye"), eyeOf(camera));

    EXPECT_EQ(field(state[13], "screen"), std::to_string(reportedNumber(Screen::Help)));
    EXPECT_EQ(field(state[13], "help_game"), std::to_string(index(Game::Beta)));
    EXPECT_EQ(field(state[14], "screen"), std::to_string(reportedNumber(Screen::Game)));
    EXPECT_EQ(field(state[15], "screen"), std::to_string(reportedNumber(Screen::Game)));
    EXPECT_EQ(field(state[15], "presses"), "0");
    EXPECT_EQ(field(state[16], "screen"), std::to_string(reportedNumber(Screen::Quit)));
    EXPECT_EQ(field(state[17], "screen"), std::to_string(reportedNumber(Screen::Game)));
}

// Pressing only what the hint shows solves the deal in par presses; Enter records the name on the
// win panel, and the win ends the deal: nothing before it can be undone.
TEST_F(KeyboardPlay, TheHintAloneSolvesTheDealInParPresses) {
    const int presses = par();
    ASSERT_GT(presses, 0);
    std::ostringstream script;
    for (int k = 0; k < presses; ++k) {
        script << "key h\nstate\nkey space\nwait 40\n";
    }
    script << "state\ntype Kati\nkey enter\nwait 40\nstate\n"
           << "keydown ctrl\nkey z\nkeyup ctrl\nkeydown ctrl\nkey r\nkeyup ctrl\nstate\n";
    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), static_cast<std::size_t>(presses + 3));
    for (int k = 0; k < presses; ++k) {
        EXPECT_TRUE(isButton(std::stoi(field(run.stateLines[k], "hint")))) << "press " << k;
    }
    const std::string& won = run.stateLines[presses];
    EXPECT_EQ(field(won, "screen"), std::to_string(reportedNumber(Screen::Win)));
    EXPECT_EQ(field(won, "presses"), std::to_string(presses));
    EXPECT_EQ(field(won, "par"), std::to_string(presses));
    const std::string& recorded = run.stateLines[presses + 1];
    EXPECT_EQ(field(recorded, "screen"), std::to_string(reportedNumber(Screen::Game)));
    EXPECT_EQ(field(recorded, "presses"), "0");
    EXPECT_NE(run.scoreFile.find("Kati"), std::string::npos);
    EXPECT_EQ(field(run.stateLines[presses + 2], "buttons"), field(recorded, "buttons"));
}

// H brings a button on a face turned away round to the player in a short turn of many frames, and
// marks it as the turn ends; in every game the hinted button then faces the player and is drawn at
// its centre.
TEST_F(KeyboardPlay, TheHintTurnsTheCubeUntilItsButtonFacesThePlayer) {
    constexpr Point GamesCorner{30, 40};
    constexpr Point GameTiles[GameCount] = {{126, 155}, {126, 206}, {126, 257}, {126, 308}};
    int turns = 0;
    for (const Game game : Games) {
        for (const Point at : {GamesCorner, GameTiles[index(game)]}) {
            hoverAt(at.x, at.y);
            click(at.x, at.y);
        }
        ASSERT_EQ(app->puzzle().currentGame, game);
        for (int deal = 0; deal < 4; ++deal) {
            key(vk::F2);
            finishAnimation(*app);
            app->keyDown('H', {});
            if (app->animating()) {
                ++turns;
                EXPECT_EQ(app->ui().hintButton, -1); // marked once the turn has ended
                int frames = 1;
                for (; app->animating(); ++frames) {
                    app->animationFrame();
                }
                EXPECT_GE(frames, 10);
            }
            app->keyUp('H', {});
            const int hint = app->ui().hintButton;
            ASSERT_TRUE(isButton(hint)) << "game " << index(game) << ", deal " << deal;
            const Vec4 normal = faceFrame(hint / ButtonsPerFace).normal;
            const Camera& camera = app->camera();
            EXPECT_GE(dot(normalised(camera.eye - camera.target), normal), 0.64f); // 50 degrees
            EXPECT_TRUE(showsButton(hint)) << "game " << index(game) << ", deal " << deal;
        }
    }
    EXPECT_GT(turns, 0);
}

// Scripted as the window delivers it: the winning Space goes down, its text comes (here "x": a
// script line cannot end in a space), and it comes up; the name box keeps the offered name.
TEST_F(KeyboardPlay, TheTextOfTheWinningKeyIsNotTyped) {
    const int presses = par();
    ASSERT_GT(presses, 0);
    std::ostringstream script;
    for (int k = 1; k < presses; ++k) {
        script << "key h\nkey space\n";
    }
    script << "key h\nkeydown space\ntype x\nkeyup space\nstate\ntype Kati\nstate\n";
    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 2u);
    EXPECT_EQ(field(run.stateLines[0], "screen"), std::to_string(reportedNumber(Screen::Win)));
    EXPECT_EQ(field(run.stateLines[0], "name"), "Anonymous");
    EXPECT_EQ(field(run.stateLines[1], "name"), "Kati") << "typing after the key is the name's";
}

TEST_F(KeyboardPlay, TabVisitsEveryReachableButtonOnceInAStableOrder) {
    std::vector<int> forward;
    for (int k = 0; k < ButtonCount + 1; ++k) {
        key(vk::Tab);
        forward.push_back(highlight());
    }
    const auto firstAgain = std::find(forward.begin() + 1, forward.end(), forward.front());
    ASSERT_NE(firstAgain, forward.end());
    const std::vector<int> cycle(forward.begin(), firstAgain);
    EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()).size(), cycle.size());
    for (const int b : cycle) {
        EXPECT_EQ(app->puzzle().buttonState[b], 0) << b;
        EXPECT_TRUE(showsButton(b)) << b; // on a face toward the player
    }
    // Every out button the player sees at its centre is in the cycle.
    for (int b = 0; b < ButtonCount; ++b) {
        if (app->puzzle().buttonState[b] == 0 && showsButton(b)) {
            EXPECT_NE(std::find(cycle.begin(), cycle.end(), b), cycle.end()) << b;
        }
    }
    // Shift+Tab walks the same cycle backwards.
    key(vk::Tab, {false, true});
    EXPECT_EQ(highlight(), cycle.back());
    key(vk::Tab, {false, true});
    EXPECT_EQ(highlight(), cycle[cycle.size() - 2]);

    // The highlight is drawn as the hover highlight is; the mouse takes over from it.
    const Point at = buttonPixel(highlight());
    const auto look = [&] {
        std::vector<Colour> pixels;
        for (int y = at.y - 7; y <= at.y + 7; ++y) {
            for (int x = at.x - 7; x <= at.x + 7; ++x) {
                pixels.push_back(app->canvas().pixel(x, y));
            }
        }
        return pixels;
    };
    const auto lit = look();
    app->mouseMove({}, 5, 200);
    host.waitMilliseconds(200);
    EXPECT_EQ(highlight(), -1);
    EXPECT_NE(look(), lit);
}

// The keys of play do not reach the name box, and the keys that are the name box's still do.
TEST_F(KeyboardPlay, PanelsTakeEscAndEnterOnly) {
    const int button = arrangeWinningPress();
    const Point at = buttonPixel(button);
    click(at.x, at.y);
    ASSERT_EQ(app->ui().screenState, Screen::Win);
    key(vk::Backspace);
    const std::string name(app->controls().nameBox.text());
    EXPECT_LT(name.size(), std::string_view("Anonymous").size());
    key('H');
    key(vk::Tab);
    EXPECT_EQ(app->ui().screenState, Screen::Win);
    EXPECT_EQ(app->ui().hintButton, -1);
    key(vk::Escape);
    EXPECT_EQ(app->ui().screenState, Screen::Game);
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0),
              name); // recorded as the close cell does
    // A mouse press straight after acts on the game: no mouse press closed the panel.
    EXPECT_TRUE(app->input().clickArmed);
}

TEST_F(KeyboardPlay, ControlShortcutsLeaveTheCreditsKeyCodeWorking) {
    key(vk::Control, {true, false});
    key('Z', {true, false});
    for (const char letter : std::string_view("LANTERN")) {
        key(letter);
    }
    EXPECT_EQ(app->ui().screenState, Screen::Credits);
}

// With no press left that solves the position, the hint says so over the cube, in the game's
// name's place, and goes, the name back.
TEST_F(KeyboardPlay, AHopelessPositionGetsANoticeInsteadOfAHint) {
    Puzzle& puzzle = app->puzzle();
    puzzle.buttonState.fill(1); // nothing left to press
    app->buttonHeights().fill(1.0f);
    const auto band = [&] {
        std::vector<Colour> pixels;
        for (int x = 108; x < 325; ++x) {
            for (int y = 19; y < 45; ++y) {
                pixels.push_back(app->canvas().pixel(x, y));
            }
        }
        return pixels;
    };
    const std::vector<Colour> named = band();
    EXPECT_GT(std::count_if(named.begin(), named.end(), [](Colour c) { return c != 0; }), 50);
    key('H');
    EXPECT_EQ(app->ui().hintButton, -1);
    const std::vector<Colour> noticed = band();
    EXPECT_GT(std::count_if(noticed.begin(), noticed.end(), [](Colour c) { return c != 0; }), 50);
    EXPECT_NE(noticed, named);
    host.waitMilliseconds(3100);
    EXPECT_EQ(band(), named);
}

// The notice fits the band above the cube, and the win panel's press line the gap below the
// score-list button, in every language, with the widest numbers they can hold.
TEST_F(KeyboardPlay, ThePlayTextsFitTheirPlacesInEveryLanguage) {
    ASSERT_NE(text, nullptr);
    for (const PlayTexts& texts : PlayTextsByLanguage) {
        const Font notice{"Garamond", 10, 0};
        EXPECT_LE(text->measure(texts.noSolution, notice).width, 325 - 108 - 6) << texts.noSolution;
        std::string line(texts.pressLine);
        line.replace(line.find("%d"), 2, "999");
        line.replace(line.find("%d"), 2, "13");
        const Font small{"Garamond", 8, 0};
        EXPECT_LE(text->measure(line, small).width, 306 - 126 - 6) << line;
        EXPECT_LE(292 + text->measure(line, small).height, 306) << line;
    }
}

} // namespace
} // namespace plix
