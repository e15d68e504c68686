#pragma once

#include "platform/controls/form_events.h"

#include <cstdint>

namespace plix {

// The game's timing, the same for every front end: the 500 ms clock tick, the 20 ms hover tick,
// the frames of an animation and the frame a batch of events asks for, both paced to a display
// refresh, and the quiet sleep with the ticks it sleeps through. Its caller gives it the time (a
// real clock, simulated time, a test's), waits until nextDeadline() or an event, and calls
// runDue(); a front end keeps only the waiting, its native events and its pixels.
class LoopScheduler {
public:
    static constexpr std::uint64_t ClockTickMs = 500;
    static constexpr std::uint64_t HoverTickMs = 20;
    static constexpr std::uint64_t FrameMs = 16; // about one display refresh

    explicit LoopScheduler(std::uint64_t start);

    // Whether events may be delivered now: input that comes during an animation waits for its
    // end, as it would behind a handler that drew every frame itself.
    static bool takesEvents(const FormEvents& form) { return !form.animating(); }
    // Events are about to be delivered at now: the hover ticks slept through fell due before
    // them and reach the form first.
    void beforeEvents(FormEvents& form, std::uint64_t now);
    // Events were delivered at now: the frame their batch asks for falls due, at most one a
    // display refresh.
    void eventsDelivered(std::uint64_t now);
    // From when events are worth waking for: those that come within a refresh of the last batch's
    // frame are shown no sooner than the next one, so a window may sleep until then and take them
    // all at once.
    std::uint64_t eventsWanted() const { return lastBatchEnd_ + FrameMs; }
    // Runs on the form what is due at now: while animating only the animation's frame, else the
    // batch's frame and the ticks.
    void runDue(FormEvents& form, std::uint64_t now);
    // When something falls due next (now or earlier when it already has). With mayRest the form
    // may sleep through the hover ticks until what it shows next changes; a scripted run in the
    // window, whose commands must come on time, passes false.
    std::uint64_t nextDeadline(FormEvents& form, std::uint64_t now, bool mayRest = true);
    // The program ends: nothing more runs on the form.
    void stop() { stopped_ = true; }

private:
    void catchUpHoverTicks(FormEvents& form, std::uint64_t now);

    std::uint64_t clockTickDue_;
    std::uint64_t hoverTickDue_;
    std::uint64_t batchEndDue_ = 0; // 0: no batch waits for its frame
    std::uint64_t lastBatchEnd_ = 0;
    std::uint64_t animationFrameDue_ = 0; // 0: no animation frame is timed yet
    bool resting_ = false;                // the last wait slept through the hover ticks
    bool stopped_ = false;
};

// Runs an animation's remaining frames at once: a scripted run shows and reports only what an
// animation ends on, without simulated time passing.
void finishAnimation(FormEvents& form);

} // namespace plix
