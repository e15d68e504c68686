#pragma once

#include <array>

namespace plix {

// Elapsed play time as "mm:ss", null-terminated; built without allocating, as it is drawn often.
using ClockText = std::array<char, 6>;

constexpr double SecondsPerDay = 86400.0;

// The most the two-digit minutes can show, 99:59; a longer game shows it and stays there.
constexpr int MaxShownSeconds = 99 * 60 + 59;

// The play-time clock of the current game. Times are in days (1 second = 1/86400) on the host's
// continuous local time, so a game played across midnight keeps counting forward. Time spent
// outside the game screen is not counted: the first reading while paused holds the clock, and the
// first reading after play resumes moves the start later by the paused span.
class GameClock {
public:
    // Starts the clock for a new game at `now`, discarding any open pause.
    void reset(double now);

    // Takes a reading at `now`; `paused` is true while a screen other than the game is open.
    // Returns true when the reading differs from the one last shown.
    bool update(double now, bool paused);

    // The current reading has been drawn.
    void markShown() {
        clockShown_ = clockNow_;
        textShown_ = elapsedText();
    }
    // Whether the current reading's text differs from the text last drawn.
    bool textDiffersFromShown() const { return elapsedText() != textShown_; }

    double clockStart() const { return clockStart_; }
    double clockNow() const { return clockNow_; }
    double clockShown() const { return clockShown_; }

    // Whole minutes and seconds, counting on past the hour up to 99:59; 00:00 if the reading lies
    // before the start.
    ClockText elapsedText() const;

    // Whether the reading is past what the clock can show, 99:59: too long a game to rank.
    bool beyondShownTime() const;

    // While the clock runs: milliseconds from `now` until its text next changes; infinite once it
    // stands at 99:59.
    double millisecondsToNextText(double now) const;

private:
    double clockStart_ = 0.0; // moved later by every completed pause
    double clockNow_ = 0.0;   // held at pauseStart_ while paused
    double clockShown_ = 0.0;
    ClockText textShown_{};
    double pauseStart_ = 0.0;
    bool pauseStartDue_ = true; // the next paused reading starts a pause
    bool pauseOpen_ = false;    // a pause has begun and is not yet added to clockStart_
};

// Formats a span in days as whole minutes and seconds, 00:00 ... 99:59; a longer span shows 99:59.
ClockText elapsedText(double days);

// The whole seconds of a span in days; 0 for a negative or unreadable span.
long long wholeSeconds(double days);

} // namespace plix
