#pragma once

#include "app/app.h"
#include "app/command_line.h"
#include "engine/projection.h"
#include "platform/headless/headless_host.h"
#include "platform/image_files/bmp.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/text/text_engine.h"
#include "render/cube.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace plix::testing {

inline StartTime startTime(const char* text = "2026-03-01T10:00:00") {
    StartTime time;
    parseLocalTime(text, time);
    return time;
}

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("plix-test-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole game in one process, headless, after its start-up and opening transition. Its score
// file lives in a folder of the test's own; the help pictures are the build's own.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() : host(startTime().localDays, startTime().calendarSeconds) {
        std::string error;
        text = TextEngine::create(error);
        startApp();
    }

    // Starts the game in the fixture's folder, reading its score file, with the opening
    // transition run to its end; with welcome, a first start there opens the welcome as the
    // window's does.
    void startApp(bool welcome = false) {
        AppSettings settings;
        settings.scoreFile = folder.path() / ScoreFileName;
        settings.welcomeOnFirstStart = welcome;
        app = std::make_unique<App>(host, text.get(), settings, &pictures);
        host.attach(*app);
        app->activate();
        app->repaint();
        finishAnimation(*app);
    }

    // Where the centre of a button's top is drawn, if its face is in front of the eye.
    Point buttonPixel(int button) const {
        const auto frame = faceFrame(button / 4);
        const auto place = buttonPosition(button % 4);
        const auto projection = projectPoint(app->camera(), framePoint(frame, place.s1, place.s2));
        return projection ? toWindow(app->camera(), *projection) : Point{-1, -1};
    }

    // Whether the identification image shows the button at its centre.
    bool showsButton(int button) {
        const Point at = buttonPixel(button);
        return app->pickPixel(at.x, at.y) == static_cast<Colour>(IdentificationBase + button);
    }

    // A button the player can see and click at its centre, in the given state.
    int visibleButton(int state) {
        for (int b = 0; b < ButtonCount; ++b) {
            if (app->puzzle().buttonState[b] == state && showsButton(b)) {
                return b;
            }
        }
        return -1;
    }

    // Leaves the deal one press from solved: a visible button out, and under the "Béta" rules the
    // only pushed-in button is the one that press switches out. Returns the button to press.
    int arrangeWinningPress() {
        const int button = visibleButton(0);
        Puzzle& puzzle = app->puzzle();
        puzzle.buttonState.fill(0);
        const int partner = puzzle.buttonLink[button].l[3];
        puzzle.buttonState[partner] = 1;
        settleHeights(app->buttonHeights(), puzzle);
        return button;
    }

    void hoverAt(int x, int y) {
        app->mouseMove({}, x, y);
        host.waitMilliseconds(20);
    }

    // A click as the loop delivers it: an animation the press begins ends before the release.
    void click(int x, int y) {
        app->mouseDown(MouseButton::Left, {}, x, y);
        finishAnimation(*app);
        app->mouseUp(MouseButton::Left, {}, x, y);
        finishAnimation(*app);
    }

    TempFolder folder;
    HeadlessHost host;
    BmpFileLoader pictures; // the help pictures the build drew into its folder
    std::unique_ptr<TextEngine> text;
    std::unique_ptr<App> app;
};

} // namespace plix::testing
