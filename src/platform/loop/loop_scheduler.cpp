#include "platform/loop/loop_scheduler.h"

#include <algorithm>

namespace plix {

LoopScheduler::LoopScheduler(std::uint64_t start)
    : clockTickDue_(start + ClockTickMs), hoverTickDue_(start + HoverTickMs) {}

void LoopScheduler::beforeEvents(FormEvents& form, std::uint64_t now) {
    if (resting_) {
        catchUpHoverTicks(form, now);
    }
}

// A mouse that reports a thousand times a second then costs no more frames than one that reports
// sixty times.
void LoopScheduler::eventsDelivered(std::uint64_t now) {
    if (batchEndDue_ == 0) {
        batchEndDue_ = std::max(now, lastBatchEnd_ + FrameMs);
    }
}

void LoopScheduler::runDue(FormEvents& form, std::uint64_t now) {
    if (stopped_) {
        return;
    }
    if (form.animating()) {
        // The first frame was drawn as the animation began; each next one a refresh later.
        if (animationFrameDue_ == 0) {
            animationFrameDue_ = now + FrameMs;
        } else if (now >= animationFrameDue_) {
            form.animationFrame();
            animationFrameDue_ = form.animating() ? now + FrameMs : 0;
        }
        return;
    }
    if (batchEndDue_ != 0 && now >= batchEndDue_) {
        batchEndDue_ = 0;
        lastBatchEnd_ = now;
        form.batchEnd();
    }
    if (stopped_ || form.animating()) {
        return;
    }
    if (now >= clockTickDue_) {
        clockTickDue_ = now + ClockTickMs;
        form.clockTick();
    }
    if (stopped_ || form.animating()) {
        return;
    }
    if (resting_) {
        catchUpHoverTicks(form, now);
    } else if (now >= hoverTickDue_) {
        hoverTickDue_ = now + HoverTickMs;
        form.hoverTick();
    }
}

// Each tick that fell due while the form slept quietly still reaches it (the caret's blink counts
// them); none of them changes the picture but the last, which is the one that was due.
void LoopScheduler::catchUpHoverTicks(FormEvents& form, std::uint64_t now) {
    resting_ = false;
    if (now < hoverTickDue_) {
        return;
    }
    const std::uint64_t ticks = 1 + (now - hoverTickDue_) / HoverTickMs;
    hoverTickDue_ = now + HoverTickMs;
    // A quiet form's ticks change nothing but the caret and the clock, so none of them begins an
    // animation; should one, the ticks left are not owed to it.
    for (std::uint64_t tick = 0; tick < ticks && !stopped_ && !form.animating(); ++tick) {
        form.hoverTick();
    }
}

std::uint64_t LoopScheduler::nextDeadline(FormEvents& form, std::uint64_t now, bool mayRest) {
    resting_ = false;
    if (form.animating()) {
        if (animationFrameDue_ == 0) {
            animationFrameDue_ = now + FrameMs;
        }
        return animationFrameDue_;
    }
    std::uint64_t hoverWake = hoverTickDue_;
    if (mayRest && batchEndDue_ == 0) {
        const std::uint64_t quietFor = form.quietMilliseconds();
        resting_ = quietFor > HoverTickMs;
        if (resting_) {
            hoverWake = std::max(hoverTickDue_, now + quietFor);
        }
    }
    // The clock tick only shows the clock, whose next change the quiet time already waits for.
    std::uint64_t next = resting_ ? hoverWake : std::min(clockTickDue_, hoverWake);
    if (batchEndDue_ != 0) {
        next = std::min(next, batchEndDue_);
    }
    return next;
}

void finishAnimation(FormEvents& form) {
    while (form.animating()) {
        form.animationFrame();
    }
}

} // namespace plix
