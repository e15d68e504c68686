/*
 * Checks when LoopScheduler runs a form's ticks, frames and batches, with a fake clock that the
 * tests move by hand. A test asks nextDeadline() how long the loop may sleep, sets the clock and
 * calls runDue(). Input is wrapped between beforeEvents(), which brings the ticks up to date, and
 * eventsDelivered(), which makes a batch due. RecordingForm notes each call it logs with the
 * clock's time, so the order and times of its notes are what the tests compare.
 */
#include "platform/loop/loop_scheduler.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace plix {
namespace {

// A form that records what the loop runs on it, with the time of a fake clock.
class RecordingForm final : public FormEvents {
public:
    // The clock is held by reference, so a note carries the time the test has set by then; the
    // variable must outlive the form.
    explicit RecordingForm(const std::uint64_t& clock) : clock_(clock) {}

    void activate() override {}
    void repaint() override {}
    void resize() override {}
    void closeRequested() override {}
    void mouseDown(MouseButton, ShiftState, int, int) override {}
    void mouseUp(MouseButton, ShiftState, int, int) override {}
    void mouseMove(ShiftState, int, int) override { log("move"); }
    void keyDown(int, ShiftState) override {}
    void keyUp(int, ShiftState) override {}
    void textInput(std::string_view) override {}
    void clockTick() override { log("clock"); }
    void hoverTick() override {
        log("hover");
        // Cleared before the fade starts, so the ticks that follow the animation do not start
        // another.
        if (startFadeOnHover) {
            startFadeOnHover = false;
            framesLeft = 4;
        }
    }
    std::uint64_t quietMilliseconds() override { return quiet; }
    void batchEnd() override { log("batch"); }
    bool animating() const override { return framesLeft > 0; }
    void animationFrame() override {
        log("frame");
        --framesLeft;
    }
    std::string stateJson() const override { return "{}"; }

    std::vector<std::string> take() { return std::exchange(events_, {}); }
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& event : events_) {
            // Matches from the start of the note and includes the @, so a kind is not mistaken for
            // a longer one beginning the same way.
            n += event.rfind(kind + "@", 0) == 0 ? 1 : 0;
        }
        return n;
    }
    const std::vector<std::string>& events() const { return events_; }

    std::uint64_t quiet = 0;
    int framesLeft = 0;
    bool startFadeOnHover = false;

private:
    void log(const char* what) {
        events_.push_back(std::string(what) + "@" + std::to_string(clock_));
    }

    const std::uint64_t& clock_;
    std::vector<std::string> events_;
};

// The loop as a front end runs it, without events: wait until the deadline, run what is due.
void runUntil(LoopScheduler& loop, RecordingForm& form, std::uint64_t& clock, std::uint64_t end,
              bool mayRest = true) {
    while (true) {
        // A deadline may already have passed, and max() keeps the clock from running backwards. A
        // deadline equal to the end still runs. The loop ends only because runDue() moves the next
        // deadline on.
        const std::uint64_t next = std::max(loop.nextDeadline(form, clock, mayRest), clock);
        if (next > end) {
            clock = end;
            return;
        }
        clock = next;
        loop.runDue(form, clock);
    }
}

TEST(LoopScheduler, IdleFormGetsBothTicksOnTime) {
    std::uint64_t clock = 1000;
    RecordingForm form(clock);
    LoopScheduler loop(clock);
    runUntil(loop, form, clock, 2000);
    EXPECT_EQ(form.count("clock"), 2);
    // Hover ticks come every 20 ms, at 1020, 1040 and so on up to 2000 inclusive: 50. Clock ticks
    // come every 500 ms, at 1500 and 2000.
    EXPECT_EQ(form.count("hover"), 50);
    EXPECT_EQ(form.events().front(), "hover@1020");
    // At 1500 both are due: the clock's tick comes first, as the first timer's always has.
    const auto& events = form.events();
    const auto at = std::find(events.begin(), events.end(), "clock@1500");
    ASSERT_NE(at, events.end());
    EXPECT_EQ(*(at + 1), "hover@1500");
}

TEST(LoopScheduler, QuietFormSleepsAndCatchesUpTheTicksItSleptThrough) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    form.quiet = 1000; // nothing it shows changes for a second
    LoopScheduler loop(clock);
    EXPECT_EQ(loop.nextDeadline(form, clock), 1000u) << "one wake-up, not fifty";
    clock = 1000;
    loop.runDue(form, clock);
    EXPECT_EQ(form.count("hover"), 50) << "every tick slept through still reaches the form";
    // The clock ticks of 500 and 1000 merge into one, unlike the hover ticks, which are made up
    // one by one.
    EXPECT_EQ(form.count("clock"), 1) << "one clock tick, for the second now due";

    // An event part way through the next sleep: the ticks due before it come first.
    EXPECT_EQ(loop.nextDeadline(form, clock), 2000u);
    form.take();
    clock = 1330;
    loop.beforeEvents(form, clock);
    form.mouseMove({}, 1, 1);
    loop.eventsDelivered(clock);
    const auto events = form.take();
    // Hover ticks were due at 1020, 1040 and so on up to 1320, which makes 16, and the move is the
    // 17th note. They all carry 1330, the time they were caught up. The next clock tick, at 1500,
    // is not due yet.
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events[15], "hover@1330");
    EXPECT_EQ(events[16], "move@1330");
}

TEST(LoopScheduler, ShortQuietAndScriptedWaitsKeepEveryTick) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    form.quiet = 20; // a tick's length is no rest
    LoopScheduler loop(clock);
    EXPECT_EQ(loop.nextDeadline(form, clock), 20u);
    form.quiet = 5000;
    // The last argument forbids resting, so the long quiet time is ignored and the next hover tick
    // sets the deadline.
    EXPECT_EQ(loop.nextDeadline(form, clock, false), 20u) << "a script's wait needs every tick";
}

TEST(LoopScheduler, BurstOfPointerEventsGetsOneFrameARefresh) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    LoopScheduler loop(clock);
    // A mouse reporting every millisecond for 100 ms.
    for (; clock < 100; ++clock) {
        // Due work is looked for both before and after the event, because the event itself can
        // make a batch due at this very millisecond.
        if (loop.nextDeadline(form, clock) <= clock) {
            loop.runDue(form, clock);
        }
        loop.beforeEvents(form, clock);
        form.mouseMove({}, static_cast<int>(clock), 0);
        loop.eventsDelivered(clock);
        if (loop.nextDeadline(form, clock) <= clock) {
            loop.runDue(form, clock);
        }
    }
    const int batches = form.count("batch");
    // With 16 ms between frames, batches at 0, 16, 32, 48, 64, 80 and 96 would make seven in the
    // 100 ms.
    EXPECT_GE(batches, 6);
    EXPECT_LE(batches, 7) << "one frame a display refresh, not one an event";
    std::uint64_t last = 0;
    for (const auto& event : form.events()) {
        if (event.rfind("batch@", 0) == 0) {
            // Skips the six characters of "batch@" to read the time; the first batch has no
            // earlier one to be measured against.
            const std::uint64_t at = std::stoull(event.substr(6));
            EXPECT_TRUE(last == 0 || at - last >= LoopScheduler::FrameMs) << event;
            last = at;
        }
    }
}

// A window sleeps through the events that come within a refresh of a frame and takes them when the
// next frame may come: they get it at once, and the window wakes once a refresh, not once an event.
TEST(LoopScheduler, EventsAfterAFrameAreTakenWhenTheNextMayCome) {
    std::uint64_t clock = 1000;
    RecordingForm form(clock);
    LoopScheduler loop(clock);
    EXPECT_LE(loop.eventsWanted(), clock) << "a quiet window takes the first event at once";
    form.mouseMove({}, 1, 1);
    loop.eventsDelivered(clock);
    loop.runDue(form, clock);
    EXPECT_EQ(loop.eventsWanted(), 1000u + LoopScheduler::FrameMs);

    clock = loop.eventsWanted();
    loop.beforeEvents(form, clock);
    form.mouseMove({}, 2, 2);
    form.mouseMove({}, 3, 3);
    loop.eventsDelivered(clock);
    // A full refresh has passed since the batch at 1000, so the one for these two moves is due
    // without further waiting.
    EXPECT_EQ(loop.nextDeadline(form, clock), clock);
    loop.runDue(form, clock);
    EXPECT_EQ(form.count("batch"), 2);
    EXPECT_EQ(form.events().back(), "batch@1016");
}

TEST(LoopScheduler, AnimationFramesComeARefreshApartAndHoldTheTicks) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    form.startFadeOnHover = true;
    LoopScheduler loop(clock);
    runUntil(loop, form, clock, 200);
    // The hover tick at 20 starts four frames, 16 ms apart. The ticks due at 40, 60 and 80 are
    // held and come as a single one at 84, after the last frame. Ticks then count from there: the
    // next is at 104, not 100.
    const std::vector<std::string> start(form.events().begin(), form.events().begin() + 7);
    EXPECT_EQ(start, (std::vector<std::string>{"hover@20", "frame@36", "frame@52", "frame@68",
                                               "frame@84", "hover@84", "hover@104"}))
        << "no tick while the animation runs; the one due comes after it, once";
}

TEST(LoopScheduler, InputWaitsForAnAnimationToEnd) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    EXPECT_TRUE(LoopScheduler::takesEvents(form));
    form.framesLeft = 2;
    EXPECT_FALSE(LoopScheduler::takesEvents(form));
    LoopScheduler loop(clock);
    // Two frames a refresh apart fit into these 40 ms, after which input is taken again.
    runUntil(loop, form, clock, 40);
    EXPECT_TRUE(LoopScheduler::takesEvents(form));
}

TEST(LoopScheduler, ScriptedRunFinishesAnAnimationAtOnce) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    form.framesLeft = 4;
    // The clock stands still here, so all four frames carry time 0: nothing waits for a refresh.
    finishAnimation(form);
    EXPECT_FALSE(form.animating());
    EXPECT_EQ(form.events(), std::vector<std::string>(4, "frame@0"));
}

TEST(LoopScheduler, NothingRunsOnceStopped) {
    std::uint64_t clock = 0;
    RecordingForm form(clock);
    LoopScheduler loop(clock);
    loop.stop();
    loop.eventsDelivered(0);
    // Delivered events and ten seconds of overdue ticks are both pending, yet stop() wins over
    // them.
    loop.runDue(form, 10'000);
    EXPECT_TRUE(form.events().empty());
}

} // namespace
} // namespace plix
