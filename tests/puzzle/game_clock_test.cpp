/*
 * Checks the game's elapsed-time display by feeding it made-up times instead of waiting. Times are
 * counted in days, with the time of day as the fraction. A clock is started with reset, then given
 * the current time and whether the game is paused through update, after which its text is read.
 * The cases cover the cap at 99:59, rounding errors, unusable spans, the wait until the next
 * change and pauses.
 */
#include "puzzle/game_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace plix {
namespace {

// One second as a fraction of a day, the unit the clock works in.
constexpr double Second = 1.0 / SecondsPerDay;
constexpr double Midnight = 19'700.0; // a day boundary of the host's continuous local time
// The fraction .6 is 14:24, far enough from midnight for the shorter cases to stay within one day.
constexpr double Afternoon = 19'700.6;

std::string text(const ClockText& t) {
    return t.data();
}

TEST(GameClock, FreshClockShowsZero) {
    GameClock clock;
    clock.reset(Afternoon);
    EXPECT_EQ(text(clock.elapsedText()), "00:00");
    EXPECT_FALSE(clock.update(Afternoon, false)) << "nothing new to draw";
}

struct ElapsedCase {
    double start;
    double seconds;
    const char* shown;
};

TEST(GameClock, CountsOnPastTheHourAndStopsAt99Minutes59) {
    // Minutes run on past 60 instead of turning into hours, and part seconds are cut off: 0.999 s
    // still shows 00:00. From 6000 s, which would read 100:00, the text stays at 99:59.
    const ElapsedCase cases[] = {
        {Afternoon, 0.999, "00:00"},
        {Afternoon, 65, "01:05"},
        {Afternoon, 59 * 60 + 59.5, "59:59"},
        {Afternoon, 3600, "60:00"},
        {Afternoon, 3600 + 5, "60:05"},
        {Afternoon, 6000, "99:59"},
        {Afternoon, 99 * 60 + 59.9, "99:59"},
        {Afternoon, 5 * 3600 + 61, "99:59"},
        {Afternoon, 400 * SecondsPerDay, "99:59"},
        {Midnight - 10 * Second, 65, "01:05"}, // across midnight counts on
        {Afternoon, -5, "00:00"},              // a reading before the start never shows garbage
    };
    for (const ElapsedCase& c : cases) {
        GameClock clock;
        clock.reset(c.start);
        clock.update(c.start + c.seconds * Second, false);
        EXPECT_EQ(text(clock.elapsedText()), c.shown) << c.seconds << " s";
    }
}

// Near 19,700 days a double resolves only about a third of a microsecond, so start + s * Second
// can land just short of the whole second. Plain truncation would then show 00:04 for 5 s; each
// second of two hours is tried from three starts.
TEST(GameClock, EveryWholeSecondSurvivesFloatingError) {
    for (double start : {Afternoon, Midnight - 0.3 * Second, 45'000.123}) {
        for (int s = 0; s < 2 * 3600; ++s) {
            // The loop runs to 7199 s, past the cap, so its last 1200 rounds all expect 99:59.
            const int past = std::min(s, MaxShownSeconds);
            char expected[16];
            std::snprintf(expected, sizeof expected, "%02d:%02d", past / 60, past % 60);
            GameClock clock;
            clock.reset(start);
            clock.update(start + s * Second, false);
            ASSERT_EQ(text(clock.elapsedText()), expected) << "start " << start << " s " << s;
        }
    }
}

// Negative, NaN and infinite spans show zero, while a huge finite one shows the cap. They must be
// sorted out before any conversion to int, which is undefined for values an int cannot hold.
TEST(GameClock, UnreadableSpansStayWellFormed) {
    for (double days : {-1.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(text(elapsedText(days)), "00:00") << days;
    }
    EXPECT_EQ(text(elapsedText(1e300)), "99:59");
}

TEST(GameClock, OnlyAGameLongerThan99Minutes59IsBeyondTheShownTime) {
    const struct {
        // At 5999.9 s the shown 99:59 is still true; 6000 s is the first time the text can no
        // longer express.
        double seconds;
        bool beyond;
    } cases[] = {{30, false}, {3605, false}, {5999.9, false}, {6000, true}, {86400, true}};
    for (const auto& c : cases) {
        GameClock clock;
        clock.reset(Afternoon);
        clock.update(Afternoon + c.seconds * Second, false);
        EXPECT_EQ(clock.beyondShownTime(), c.beyond) << c.seconds << " s";
    }
}

TEST(GameClock, TheNextChangeIsDueEachSecondUntil99Minutes59) {
    GameClock clock;
    clock.reset(Afternoon);
    // A quarter of a second into a second leaves 750 ms to the next one. The current time is
    // passed in directly, so no update is needed first.
    EXPECT_NEAR(clock.millisecondsToNextText(Afternoon + 3600.25 * Second), 750.0, 1.0);
    EXPECT_NEAR(clock.millisecondsToNextText(Afternoon + 5998.5 * Second), 500.0, 1.0);
    EXPECT_TRUE(std::isinf(clock.millisecondsToNextText(Afternoon + 5999.5 * Second)))
        << "99:59 never changes again";
}

TEST(GameClock, PausedSpanIsNotCounted) {
    GameClock clock;
    clock.reset(Afternoon);
    clock.update(Afternoon + 10 * Second, false);
    EXPECT_EQ(text(clock.elapsedText()), "00:10");

    // The help screen opens and stays open for 30 seconds.
    clock.update(Afternoon + 10 * Second, true);
    // Records the present text as drawn; from here update reports only what needs drawing again.
    clock.markShown();
    EXPECT_FALSE(clock.update(Afternoon + 25 * Second, true)) << "a held reading needs no redraw";
    clock.update(Afternoon + 40 * Second, true);
    EXPECT_EQ(text(clock.elapsedText()), "00:10");

    // Ending the pause asks for a redraw even though the text still reads 00:10.
    EXPECT_TRUE(clock.update(Afternoon + 40 * Second, false));
    EXPECT_EQ(text(clock.elapsedText()), "00:10");
    clock.update(Afternoon + 45 * Second, false);
    // 45 s since the start less the 30 s from 10 to 40 leaves 15.
    EXPECT_EQ(text(clock.elapsedText()), "00:15");
}

TEST(GameClock, ResetDiscardsAnOpenPause) {
    GameClock clock;
    clock.reset(Afternoon);
    clock.update(Afternoon + 5 * Second, true); // pause opens at 5 s

    clock.reset(Afternoon + 100 * Second); // a new game chosen while the panel is open
    // The first pause, opened at 5 s, must be gone by now. The new one runs from 110 to 130, so at
    // 133 the count is 33 - 20 = 13 s; subtracting from the old opening would take off far more.
    clock.update(Afternoon + 110 * Second, true);
    clock.update(Afternoon + 130 * Second, false);
    clock.update(Afternoon + 133 * Second, false);
    EXPECT_EQ(text(clock.elapsedText()), "00:13") << "10 s before the new pause, 3 s after";
}

} // namespace
} // namespace plix
