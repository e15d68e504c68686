// Hover ticks that would change nothing are skipped, and nothing a player sees differs for it.
#include "game_fixture.h"

#include <cstring>
#include <random>

namespace plix {
namespace {

// One game as the player gets it, and one that runs every tick in full.
struct TwinGames {
    // Both games share the text engine and the folder, but each has its own score file and its own
    // host, started at the same moment. A host is built before its app, which takes a reference to
    // it, and attached before the app is activated.
    TwinGames() {
        std::string error;
        text = TextEngine::create(error);
        for (int i = 0; i < 2; ++i) {
            AppSettings settings;
            settings.scoreFile = folder.path() / ("scores" + std::to_string(i));
            // Index 0 skips and index 1 does not; the tests that count presents rely on this
            // order.
            settings.skipUnchangedWork = i == 0;
            hosts[i] = std::make_unique<HeadlessHost>(testing::startTime().localDays,
                                                      testing::startTime().calendarSeconds);
            apps[i] = std::make_unique<App>(*hosts[i], text.get(), settings);
            hosts[i]->attach(*apps[i]);
            apps[i]->activate();
            apps[i]->repaint();
        }
    }

    // Plays one event into both games in turn and ends the batch after each. The callable runs
    // twice, so it is not forwarded, and whatever is random must be drawn before the call, or the
    // games would get different input.
    template <typename Event> void both(Event&& event) {
        for (int i = 0; i < 2; ++i) {
            event(*apps[i], *hosts[i]);
            apps[i]->batchEnd();
        }
    }

    bool sameWindow() const {
        return std::memcmp(hosts[0]->window().data(), hosts[1]->window().data(),
                           sizeof(Colour) * ClientWidth * ClientHeight) == 0;
    }

    // Members are destroyed in reverse order: the apps go first, while the hosts they refer to and
    // the text engine they were given still exist, and the folder goes last.
    testing::TempFolder folder;
    std::unique_ptr<TextEngine> text;
    std::array<std::unique_ptr<HeadlessHost>, 2> hosts;
    std::array<std::unique_ptr<App>, 2> apps;
};

TEST(SettledTicks, ARandomStreamLooksTheSameWithAndWithoutSkipping) {
    TwinGames games;
    // A fixed seed repeats the same stream, so an event number in a failure leads back to the same
    // event.
    std::mt19937 random(20261215);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // The bar's controls, the panels' corners, crosses and squares, and the name box, so that the
    // stream opens and closes panels often.
    constexpr std::array<Point, 13> Places{{{420, 8},
                                            {30, 400},
                                            {400, 30},
                                            {30, 30},
                                            {400, 400},
                                            {8, 425},
                                            {160, 280},
                                            {272, 280},
                                            {297, 135},
                                            {351, 81},
                                            {315, 117},
                                            {216, 273},
                                            {200, 238}}};
    for (int event = 0; event < 4000; ++event) {
        int x = pick(-5, 437);
        int y = pick(-5, 437);
        if (pick(0, 1) == 0) {
            const Point place = Places[static_cast<std::size_t>(pick(0, Places.size() - 1))];
            x = place.x;
            y = place.y;
        }
        // Yes on the quit panel would end the stream.
        const bool onYes = games.apps[0]->ui().screenState == Screen::Quit && x < 216 && y > 216;
        switch (onYes ? 9 : pick(0, 9)) {
        case 0:
            games.both([&](App& app, HeadlessHost&) {
                app.mouseDown(MouseButton::Left, {}, x, y);
                app.mouseUp(MouseButton::Left, {}, x, y);
            });
            break;
        case 1:
            games.both([&](App& app, HeadlessHost&) {
                app.mouseMove(ShiftState{true, false}, x, y);
            });
            break;
        case 2: {
            // Drawn outside the lambda so that both games get the same key event. Presses and
            // releases need not alternate.
            const bool down = pick(0, 1) == 0;
            games.both([&](App& app, HeadlessHost&) {
                if (down) {
                    app.keyDown(vk::Control, ShiftState{true, false});
                } else {
                    app.keyUp(vk::Control, {});
                }
            });
            break;
        }
        case 3:
            games.both([&](App& app, HeadlessHost&) { app.textInput("Ab"); });
            break;
        case 4:
        case 5: {
            const int wait = pick(0, 600);
            games.both([&](App&, HeadlessHost& host) { host.waitMilliseconds(wait); });
            break;
        }
        default:
            games.both([&](App& app, HeadlessHost&) { app.mouseMove({}, x, y); });
            break;
        }
        // Compared after each event, so a failure names the first one at which the games part.
        ASSERT_EQ(games.apps[0]->stateJson(), games.apps[1]->stateJson()) << "event " << event;
        ASSERT_TRUE(games.sameWindow()) << "event " << event;
    }
    EXPECT_FALSE(games.hosts[0]->terminated());
    // Without this the test would pass even if nothing were ever skipped.
    EXPECT_LT(games.hosts[0]->presents(), games.hosts[1]->presents());
}

TEST(SettledTicks, AnIdleGamePresentsNothing) {
    TwinGames games;
    games.both([](App& app, HeadlessHost& host) {
        app.mouseMove({}, 216, 216);
        host.waitMilliseconds(1000);
    });
    const long before = games.hosts[0]->presents();
    games.hosts[0]->waitMilliseconds(10'000);
    // Only the clock's strip, once a second.
    EXPECT_LE(games.hosts[0]->presents() - before, 10);
}

// While settled, the window may sleep through ticks: for as long as quietMilliseconds says,
// nothing is shown, and the clock's next second is shown right after.
TEST(SettledTicks, QuietTimeLastsUntilTheClocksNextSecond) {
    TwinGames games;
    App& app = *games.apps[0];
    HeadlessHost& host = *games.hosts[0];
    const auto presentsDuring = [&host](std::uint64_t milliseconds) {
        const long before = host.presents();
        host.waitMilliseconds(static_cast<int>(milliseconds));
        return host.presents() - before;
    };

    app.mouseMove({}, 216, 216);
    EXPECT_EQ(app.quietMilliseconds(), 0u) << "the pointer moved";
    host.waitMilliseconds(1030);
    for (int second = 0; second < 3; ++second) {
        const std::uint64_t quiet = app.quietMilliseconds();
        // The lower bound keeps quiet - 1 from wrapping around, as the value is unsigned, and
        // makes the silent wait no shorter than the 20 milliseconds that follow it.
        ASSERT_GT(quiet, 20u);
        ASSERT_LE(quiet, 1000u);
        // With a quiet time of 970, nothing may be shown for 969 milliseconds, and exactly one
        // present must fall in the next 20, up to 989. The next round asks afresh from there.
        EXPECT_EQ(presentsDuring(quiet - 1), 0) << "second " << second;
        EXPECT_EQ(presentsDuring(20), 1) << "the clock, second " << second;
    }
}

} // namespace
} // namespace plix
