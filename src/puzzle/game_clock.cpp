/*
 * Keeps play time as the distance between a start and a current reading, both in days. A pause
 * freezes the reading, and resuming moves the start later by the paused span, so the difference
 * never includes it. The text functions round that difference to milliseconds before cutting it to
 * whole seconds.
 */
#include "puzzle/game_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plix {

namespace {

constexpr double MillisecondsPerDay = SecondsPerDay * 1000.0;

void writeTwoDigits(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

} // namespace

void GameClock::reset(double now) {
    clockStart_ = now;
    clockNow_ = now;
    clockShown_ = now;
    pauseStartDue_ = true;
    pauseOpen_ = false;
}

bool GameClock::update(double now, bool paused) {
    clockNow_ = now;
    if (paused) {
        if (pauseStartDue_) {
            // Only the first paused reading sets this; later ones keep returning to it.
            pauseStart_ = now;
            pauseOpen_ = true;
            pauseStartDue_ = false;
        }
        clockNow_ = pauseStart_;
    } else if (pauseOpen_) {
        // A pause from second 10 to second 40 moves the start 30 seconds later.
        clockStart_ += now - pauseStart_;
        pauseStartDue_ = true;
        pauseOpen_ = false;
    }
    return clockNow_ != clockShown_;
}

bool GameClock::beyondShownTime() const {
    return wholeSeconds(clockNow_ - clockStart_) > MaxShownSeconds;
}

double GameClock::millisecondsToNextText(double now) const {
    if (wholeSeconds(now - clockStart_) >= MaxShownSeconds) {
        return std::numeric_limits<double>::infinity(); // 99:59 for good
    }
    const double milliseconds = std::round((now - clockStart_) * MillisecondsPerDay);
    // The negated test also catches a NaN. Half a second before the start gives 1500.
    if (!(milliseconds >= 0.0)) {
        return 1000.0 - milliseconds; // 00:00 until a second past the start
    }
    // At 65.4 s this gives 600; on a whole second it gives 1000, never 0.
    return 1000.0 - std::fmod(milliseconds, 1000.0);
}

ClockText GameClock::elapsedText() const {
    return plix::elapsedText(clockNow_ - clockStart_);
}

long long wholeSeconds(double days) {
    // Rounding to the millisecond first keeps 65 s computed as 64.9999999 s from showing 01:04.
    const double milliseconds = std::round(days * MillisecondsPerDay);
    if (!(milliseconds > 0.0) || !std::isfinite(milliseconds)) {
        return 0;
    }
    // Past a year of play the count stops rising: the text shows 99:59 long before.
    constexpr double Cap = 366.0 * SecondsPerDay;
    // The cap also keeps the cast within range.
    return static_cast<long long>(std::min(milliseconds / 1000.0, Cap));
}

ClockText elapsedText(double days) {
    const int seconds = static_cast<int>(std::min<long long>(wholeSeconds(days), MaxShownSeconds));
    ClockText text{};
    writeTwoDigits(&text[0], seconds / 60);
    text[2] = ':';
    writeTwoDigits(&text[3], seconds % 60);
    text[5] = '\0';
    return text;
}

} // namespace plix
