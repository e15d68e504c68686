// End-to-end: a scripted run that solves a "Béta" deal on screen, turning the cube with Ctrl to
// reach buttons on hidden faces and clicking each button where it is drawn.
#include "game_fixture.h"
#include "run_plix.h"

#include <bit>
#include <cstdint>
#include <deque>
#include <sstream>

namespace plix {
namespace {

using testing::field;

std::uint32_t maskOf(const Puzzle& puzzle) {
    std::uint32_t mask = 0;
    for (int b = 0; b < ButtonCount; ++b) {
        mask |= puzzle.buttonState[b] != 0 ? 1u << b : 0u;
    }
    return mask;
}

// The shortest list of presses that leaves one button in under the "Béta" rules.
std::vector<int> solveBeta(const Puzzle& puzzle) {
    std::vector<std::int32_t> parent(1u << ButtonCount, -1);
    std::vector<std::uint8_t> pressed(1u << ButtonCount, 0);
    const std::uint32_t start = maskOf(puzzle);
    std::deque<std::uint32_t> queue{start};
    parent[start] = static_cast<std::int32_t>(start);
    while (!queue.empty()) {
        const std::uint32_t mask = queue.front();
        queue.pop_front();
        if (std::popcount(mask) == 1) {
            std::vector<int> presses;
            for (std::uint32_t at = mask; at != start;
                 at = static_cast<std::uint32_t>(parent[at])) {
                presses.insert(presses.begin(), pressed[at]);
            }
            return presses;
        }
        for (int b = 0; b < ButtonCount; ++b) {
            if ((mask & 1u << b) != 0) {
                continue;
            }
            std::uint32_t next = mask | 1u << b;
            const auto& links = puzzle.buttonLink[b].l;
            for (int k = 0; k < 3; ++k) {
                next &= ~(1u << links[k]);
            }
            next ^= 1u << links[3];
            if (parent[next] < 0) {
                parent[next] = static_cast<std::int32_t>(mask);
                pressed[next] = static_cast<std::uint8_t>(b);
                queue.push_back(next);
            }
        }
    }
    return {};
}

class SolveOnScreen : public testing::GameFixture {
protected:
    // Records a command for the script and plays it into the game here, so both stay in step.
    void plainMove(int x, int y) {
        script << "move " << x << ' ' << y << '\n';
        app->mouseMove({}, x, y);
    }
    void ctrlMove(int x, int y) {
        script << "move " << x << ' ' << y << " ctrl\n";
        app->mouseMove(ShiftState{true, false}, x, y);
    }
    void clickAt(Point at) {
        script << "click " << at.x << ' ' << at.y << "\nwait 100\n";
        click(at.x, at.y);
        host.waitMilliseconds(100);
    }
    void hoverOn(Point at) {
        plainMove(at.x, at.y);
        script << "wait 40\n";
        host.waitMilliseconds(40);
    }
    void wait(int milliseconds) {
        script << "wait " << milliseconds << '\n';
        host.waitMilliseconds(milliseconds);
    }

    // Solves the deal on screen; returns whether any button had to be turned into view first.
    bool solve() {
        const std::vector<int> presses = solveBeta(app->puzzle());
        EXPECT_FALSE(presses.empty());
        EXPECT_LE(presses.size(), 9u);
        bool turned = false;
        for (const int button : presses) {
            const bool wasVisible = showsButton(button);
            EXPECT_TRUE(bringIntoView(button)) << "button " << button;
            turned = turned || !wasVisible;
            clickAt(buttonPixel(button));
        }
        return turned;
    }

    // Turns the cube in steps of 0.4 radian, first about the window's upward axis, then about its
    // x axis, until the button's centre shows it.
    bool bringIntoView(int button) {
        for (int step = 0; step < 32 && !showsButton(button); ++step) {
            plainMove(216, 216);
            if (step < 16) {
                ctrlMove(256, 216);
            } else {
                ctrlMove(216, 256);
            }
        }
        return showsButton(button);
    }

    std::ostringstream script;
};

TEST_F(SolveOnScreen, ABetaDealIsSolvedByClickingWhereTheButtonsAreDrawn) {
    ASSERT_EQ(app->puzzle().currentGame, Game::Beta);
    const bool turned = solve();
    script << "state\n";
    ASSERT_EQ(app->ui().screenState, Screen::Win) << "solved here first";

    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 1u);
    const std::string& state = run.stateLines[0];
    EXPECT_EQ(field(state, "screen"), "16");
    const std::string buttons = field(state, "buttons");
    EXPECT_EQ(std::count(buttons.begin(), buttons.end(), '1'), 1) << buttons;
    EXPECT_TRUE(turned) << "this deal needs a button on a face hidden at the start";
}

// Two wins in one run: the first recorded under a typed name through the close cell, the second
// under the same name through the score-list button, which then shows the list.
TEST_F(SolveOnScreen, WinsAreRecordedUnderTheTypedNameInTheScoreFile) {
    solve();
    ASSERT_EQ(app->ui().screenState, Screen::Win);
    script << "state\n";
    wait(3000);
    script << "state\nkey backspace\ntype \xC3\x96"
              "d\xC3\xB6n\n";
    app->keyDown(vk::Backspace, {});
    app->keyUp(vk::Backspace, {});
    app->textInput("\xC3\x96"
                   "d\xC3\xB6n");
    hoverOn({315, 117});
    clickAt({315, 117});
    script << "state\n";
    ASSERT_EQ(app->ui().screenState, Screen::Game);
    solve();
    ASSERT_EQ(app->ui().screenState, Screen::Win);
    script << "state\n";
    hoverOn({216, 273});
    clickAt({216, 273});
    script << "state\n";
    ASSERT_EQ(app->ui().screenState, Screen::HighScores);

    const auto run = testing::runPlix(script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.stateLines.size(), 5u);
    EXPECT_EQ(field(run.stateLines[0], "screen"), "16");
    EXPECT_EQ(field(run.stateLines[0], "visible"), "[\"Nev\"]");
    EXPECT_EQ(field(run.stateLines[1], "elapsed"), field(run.stateLines[0], "elapsed"))
        << "the time stands still on the win screen";
    EXPECT_EQ(field(run.stateLines[2], "screen"), "0");
    EXPECT_EQ(field(run.stateLines[2], "visible"), "[]");
    EXPECT_EQ(field(run.stateLines[3], "name"), "\xC3\x96"
                                                "d\xC3\xB6n")
        << "offered again";
    EXPECT_EQ(field(run.stateLines[4], "screen"), "4");

    ASSERT_EQ(run.scoreFile.size(), 4u + 20480u);
    EXPECT_EQ(run.scoreFile.substr(0, 4), std::string("\x00\x50\x00\x00", 4));
    const std::string odon = "\x04\xD6"
                             "d\xF6n";
    const std::size_t first = 4 + index(Game::Beta) * 5120;
    EXPECT_EQ(run.scoreFile.substr(first, 5), odon);
    EXPECT_EQ(run.scoreFile.substr(first + 256, 6),
              std::string(1, '\x05') + field(run.stateLines[0], "elapsed"));
    EXPECT_EQ(run.scoreFile.substr(first + 512, 5), odon);
}

} // namespace
} // namespace plix
