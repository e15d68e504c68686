#pragma once

#include "platform/form_events.h"
#include "platform/host.h"
#include "platform/window_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plix {

// The page's canvas: rectangles of the game's canvas, with the form's visible controls painted
// over them, converted to the browser's RGBA and put there, as a window shows what is presented.
class PageCanvas {
public:
    PageCanvas();
    // The controls painted over every presented rectangle; null for none.
    void setOverlay(ControlLayer* controls) { overlay_ = controls; }
    void present(const Canvas& canvas, Rect area);
    // Puts a rectangle of a window image (a scripted run's) on the page.
    void show(const WindowImage& image, Rect area);

private:
    // Converts the part of the rectangle inside the window and returns that part; pixels holds
    // rows stride pixels apart.
    Rect convert(const Colour* pixels, std::size_t stride, Rect area);
    void put(Rect area);

    std::vector<std::uint32_t> rgba_;
    ControlLayer* overlay_ = nullptr;
};

// The browser page: the 433 x 433 picture in the page's canvas, the page's mouse, touch and key
// events, the browser's clock, Web Audio for the win sound. The page's script queues its events;
// the loop here takes them between waits, which give the browser its turn.
class WebHost final : public Host {
public:
    // Runs the game until it terminates: delivers the queued events, fires both timers and,
    // between them, waits without holding the browser up. afterEvents runs after every batch of
    // events and timer, for work that follows what the game did (keeping the score file).
    void run(FormEvents& form, void (*afterEvents)(void*), void* context);

    // Host
    void present(const Canvas& canvas, Rect area) override;
    void setControls(ControlLayer& controls) override { page_.setOverlay(&controls); }
    void setCursor(Cursor cursor) override;
    double localTime() override;
    std::int64_t calendarSeconds() override;
    void playSound() override;
    void terminate() override { terminated_ = true; }
    void paceAnimationFrame() override;

private:
    bool deliverEvents(FormEvents& form);
    void fireDueTimers(FormEvents& form, double now);
    void fireTicksSleptThrough(FormEvents& form, double now);
    void measureHoverTicks(FormEvents& form, int x, int y, int count);

    PageCanvas page_;
    Cursor cursor_ = Cursor::Arrow;
    Point lastMove_;
    double timer1Due_ = 0;
    double timer2Due_ = 0;
    double batchEndDue_ = 0; // when the events delivered so far are ended; 0 for none
    double lastBatchEnd_ = 0;
    bool terminated_ = false;
};

} // namespace plix
