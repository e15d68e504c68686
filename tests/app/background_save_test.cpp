// The window saves a win on a thread of its own: a save that waits for another game's save never
// holds up the window, and a game that ends meanwhile finishes the save first.
#include "game_fixture.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace plix {
namespace {

// Replaces the fixture's app with one that saves in the background, and plays the other game by
// holding the lock file beside the score file.
class BackgroundSave : public testing::GameFixture {
protected:
    BackgroundSave() {
        // The fixture's app goes first, so that two apps never share the host and the score file.
        app.reset();
        AppSettings settings;
        settings.scoreFile = folder.path() / ScoreFileName;
        settings.saveInBackground = true;
        app = std::make_unique<App>(host, text.get(), settings, &pictures);
        host.attach(*app);
        app->activate();
        app->repaint();
    }

    // A failed ASSERT in here leaves only this helper, and the calling test runs on.
    void winAndRecord() {
        const int button = arrangeWinningPress();
        ASSERT_GE(button, 0);
        const Point at = buttonPixel(button);
        click(at.x, at.y);
        ASSERT_EQ(app->ui().screenState, Screen::Win);
        app->keyDown(vk::Backspace, {});
        app->textInput("Kati");
        click(315, 117); // the win panel's cross records the result
        ASSERT_EQ(app->ui().screenState, Screen::Game);
    }

    // A missing file reads as empty and gives false, so this can be polled before the first save
    // has created the file.
    bool fileHolds(const std::string& text) const {
        std::ifstream file(folder.path() / ScoreFileName, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        return bytes.find(text) != std::string::npos;
    }
};

TEST_F(BackgroundSave, AWaitingSaveNeverHoldsUpTheWindow) {
    const std::string lockPath = (folder.path() / ScoreFileName).string() + ".lock";
    const int otherGame = ::open(lockPath.c_str(), O_RDONLY | O_CREAT, 0644);
    // A flock belongs to the opened file, not to the process, so this descriptor shuts out the
    // app's own one although both live in the same process.
    ASSERT_EQ(::flock(otherGame, LOCK_EX), 0);
    ::testing::internal::CaptureStderr();
    winAndRecord();
    EXPECT_EQ(app->scores().name(static_cast<int>(index(Game::Beta)), 0), "Kati")
        << "shown at once";
    // One deadline serves both waiting loops, so a save that never comes fails the test after a
    // minute and does not hang it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::string told;
    while (told.empty() && std::chrono::steady_clock::now() < giveUp) {
        host.waitMilliseconds(20); // the window's ticks go on
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Reading the captured text also ends the capture, so it has to be started again while
        // nothing has been told.
        told = ::testing::internal::GetCapturedStderr();
        if (told.empty()) {
            ::testing::internal::CaptureStderr();
        }
    }
    EXPECT_NE(told.find("waiting for another game to finish saving its scores"), std::string::npos)
        << told;
    EXPECT_FALSE(fileHolds("\x04Kati"));

    ::close(otherGame);
    // Closing the only descriptor released the lock. The save goes on in its own thread, so the
    // file has to be polled.
    while (!fileHolds("\x04Kati") && std::chrono::steady_clock::now() < giveUp) {
        host.waitMilliseconds(20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(fileHolds("\x04Kati"));
}

TEST_F(BackgroundSave, AGameEndingWhileItsSaveWaitsFinishesTheSaveFirst) {
    const std::string lockPath = (folder.path() / ScoreFileName).string() + ".lock";
    const int otherGame = ::open(lockPath.c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_EQ(::flock(otherGame, LOCK_EX), 0);
    winAndRecord();
    // The other game's save ends a little later, while this game ends.
    std::thread otherSave([otherGame] {
        // The delay keeps the lock held while the app below is being destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(otherGame);
    });
    // The destructor has to wait for the save. If it returned early or dropped the save, the name
    // would be missing from the file.
    app.reset();
    // A thread still joinable when destroyed would terminate the program.
    otherSave.join();
    EXPECT_TRUE(fileHolds("\x04Kati"));
}

} // namespace
} // namespace plix
