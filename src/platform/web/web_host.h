#pragma once

#include "platform/controls/form_events.h"
#include "platform/host/host.h"
#include "platform/host/window_image.h"
#include "platform/loop/loop_scheduler.h"

#include <cstdint>
#include <optional>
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
// events, the browser's clock, Web Audio for the win sound. The page's script queues its events
// and calls step() when one comes or when the time the last step named has passed; between steps
// the browser has its turn.
class WebHost final : public Host {
public:
    // Shows the game's first frame and has the page start its steps. The form and the context
    // must live as long as the page. afterEvents runs after every step that delivered events, for
    // work that follows what the game did (keeping the score file).
    void start(FormEvents& form, void (*afterEvents)(void*), void* context);
    // One turn of the core's loop: the queued events, then what is due. Returns the milliseconds
    // until the next step is due, or -1 once the game has ended.
    double step();

    // Host
    void present(const Canvas& canvas, Rect area) override;
    void setControls(ControlLayer& controls) override {
        controls_ = &controls;
        page_.setOverlay(&controls);
    }
    void setCursor(Cursor cursor) override;
    double localTime() override;
    std::int64_t calendarSeconds() override;
    void playSound() override;
    bool copyText(std::string_view utf8) override;
    // The text the page's paste event brought, while its Ctrl+V is delivered.
    std::optional<std::string> clipboardText() override;
    void terminate() override;
    bool fingersPlay() const override { return fingersPlay_; }

private:
    bool deliverEvents(FormEvents& form);
    // reach: a finger's reach beside small controls, in the picture's pixels.
    void touch(FormEvents& form, int kind, int x, int y, int reach);
    void replaceFocusedText(FormEvents& form, const char* text);
    void measureHoverTicks(FormEvents& form, int x, int y, int count);
    void reportNameBox();

    PageCanvas page_;
    Cursor cursor_ = Cursor::Arrow;
    Point lastMove_;
    FormEvents* form_ = nullptr;
    void (*afterEvents_)(void*) = nullptr;
    void* afterEventsContext_ = nullptr;
    std::optional<LoopScheduler> scheduler_;
    bool terminated_ = false;
    bool fingersPlay_ = false;
    Point fingerShift_; // from where the finger is to where it acts
    // The name box as the page last heard of it.
    ControlLayer* controls_ = nullptr;
    bool nameBoxShown_ = false;
    Rect nameBoxArea_;
    std::string nameBoxText_;
    std::optional<std::string> pasted_;
};

} // namespace plix
