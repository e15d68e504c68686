#include "platform/web/web_host.h"

#include "platform/controls/controls.h"
#include "platform/drawing/window_size.h"
#include "platform/text/encoding.h"
#include "platform/web/browser_keys.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <iostream>
#include <optional>

// The page's script (page.js) keeps the canvas, the event queue and the sound as Module.plixPage.

EM_JS(void, plix_put_pixels, (const void* rgba, int left, int top, int width, int height),
      { Module.plixPage.putPixels(HEAPU8.buffer, rgba, left, top, width, height); });

EM_JS(void, plix_set_cursor, (int cursor), { Module.plixPage.setCursor(cursor); });

EM_JS(void, plix_play_sound, (), { Module.plixPage.playSound(); });

EM_JS(int, plix_copy_text, (const char* utf8, int length),
      { return Module.plixPage.copyText(UTF8ToString(utf8, length)); });

EM_JS(double, plix_clock_ms, (), { return performance.now(); });

// Local date and time in days since 1970, from the browser's clock and its time zone.
EM_JS(double, plix_local_days, (), {
    const now = Date.now();
    return (now - new Date(now).getTimezoneOffset() * 60000) / 86400000;
});

EM_JS(double, plix_calendar_seconds, (), { return Math.floor(Date.now() / 1000); });

// The next queued event: its kind (0 when none are waiting), numbers in fields, the key's place
// and name in code and key.
EM_JS(int, plix_next_event, (int* fields, char* code, char* key, int capacity), {
    const event = Module.plixPage.events.shift();
    if (!event) {
        return 0;
    }
    const at = fields >> 2;
    HEAP32[at] = event.button || 0;
    HEAP32[at + 1] = event.x || 0;
    HEAP32[at + 2] = event.y || 0;
    HEAP32[at + 3] = event.ctrl ? 1 : 0;
    HEAP32[at + 4] = event.shift ? 1 : 0;
    stringToUTF8(event.code || "", code, capacity);
    stringToUTF8(event.key || "", key, capacity);
    return event.kind;
});

// The page calls plix_step(host) at once, and then again whenever an event arrives or the time
// that a step returned has passed.
EM_JS(void, plix_start_steps, (void* host), { Module.plixPage.startSteps(host); });

EM_JS(int, plix_events_waiting, (), { return Module.plixPage.events.length; });

EM_JS(void, plix_ended, (), { Module.plixPage.ended(); });

EM_JS(void, plix_measured, (double ms), { Module.plixPage.measured = ms; });

// The name box as it now stands, for the page's text input over it: shown or not, its place in
// the picture and its text.
EM_JS(void, plix_name_box, (int shown, int left, int top, int right, int bottom, const char* text),
      {
          Module.plixPage.nameBox(shown ? {
              left : left,
              top : top,
              right : right,
              bottom : bottom,
              text : UTF8ToString(text)
          }
                                        : null);
      });

namespace plix {
namespace {

constexpr int KeyTextCapacity = 256; // a name box's whole text, in UTF-8

std::uint64_t clockMs() {
    return static_cast<std::uint64_t>(plix_clock_ms());
}

// The kinds of events the page queues.
enum EventKind {
    MouseDown = 1,
    MouseUp = 2,
    MouseMove = 3,
    KeyDown = 4,
    KeyUp = 5,
    Text = 6,
    Focus = 7,
    MeasureHoverTicks = 8,
    TouchStart = 9,
    TouchMove = 10,
    TouchEnd = 11,
    NameText = 12,
    Paste = 13, // Ctrl+V with the clipboard's text, which the page reads only as it is pasted
};

constexpr int KeyA = 'A';
constexpr int KeyDelete = 46;

std::optional<MouseButton> buttonOf(int button) {
    switch (button) {
    case 0:
        return MouseButton::Left;
    case 1:
        return MouseButton::Middle;
    case 2:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

// Our colour is red in the low byte, then green and blue: the browser's RGBA in memory, once the
// alpha byte is made opaque. Two pixels a step, as every frame of the page passes through here.
void copyOpaque(const Colour* from, std::uint32_t* to, std::size_t count) {
    constexpr std::uint64_t OpaquePair = 0xFF000000FF000000u;
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) {
        std::uint64_t pair;
        std::memcpy(&pair, from + i, sizeof pair);
        pair |= OpaquePair;
        std::memcpy(to + i, &pair, sizeof pair);
    }
    if (i < count) {
        to[i] = from[i] | 0xFF000000u;
    }
}

} // namespace

PageCanvas::PageCanvas()
    : rgba_(static_cast<std::size_t>(ClientWidth) * ClientHeight, 0xFF000000u) {}

Rect PageCanvas::convert(const Colour* pixels, std::size_t stride, Rect area) {
    const Rect inside{std::max(area.left, 0), std::max(area.top, 0),
                      std::min(area.right, ClientWidth), std::min(area.bottom, ClientHeight)};
    if (inside.width() <= 0 || inside.height() <= 0) {
        return {};
    }
    const auto width = static_cast<std::size_t>(inside.width());
    if (width == ClientWidth && stride == ClientWidth) { // whole rows lie one after another
        const std::size_t start = static_cast<std::size_t>(inside.top) * ClientWidth;
        copyOpaque(pixels + start, rgba_.data() + start,
                   static_cast<std::size_t>(inside.height()) * ClientWidth);
        return inside;
    }
    for (int y = inside.top; y < inside.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y);
        copyOpaque(pixels + row * stride + static_cast<std::size_t>(inside.left),
                   rgba_.data() + row * ClientWidth + static_cast<std::size_t>(inside.left), width);
    }
    return inside;
}

void PageCanvas::put(Rect area) {
    if (area.width() > 0 && area.height() > 0) {
        plix_put_pixels(rgba_.data(), area.left, area.top, area.width(), area.height());
    }
}

void PageCanvas::present(const Canvas& canvas, Rect area) {
    const Rect inside = convert(canvas.row(0), canvas.stride(), area);
    if (overlay_ != nullptr) {
        overlay_->paintOver(inside, [this](const Canvas& surface, Rect part) {
            convert(surface.row(0), surface.stride(), part);
        });
    }
    put(inside);
}

void PageCanvas::show(const WindowImage& image, Rect area) {
    put(convert(image.data(), ClientWidth, area));
}

void WebHost::present(const Canvas& canvas, Rect area) {
    page_.present(canvas, area);
}

void WebHost::setCursor(Cursor cursor) {
    if (cursor != cursor_) {
        cursor_ = cursor;
        plix_set_cursor(static_cast<int>(cursor));
    }
}

double WebHost::localTime() {
    return plix_local_days();
}

std::int64_t WebHost::calendarSeconds() {
    return static_cast<std::int64_t>(plix_calendar_seconds());
}

void WebHost::playSound() {
    plix_play_sound();
}

bool WebHost::copyText(std::string_view utf8) {
    return plix_copy_text(utf8.data(), static_cast<int>(utf8.size())) != 0;
}

// Takes the queued events while the form accepts them; those that come during an animation stay
// queued until it ends.
bool WebHost::deliverEvents(FormEvents& form) {
    int fields[5] = {};
    char code[KeyTextCapacity];
    char key[KeyTextCapacity];
    bool delivered = false;
    while (!terminated_ && LoopScheduler::takesEvents(form)) {
        const int kind = plix_next_event(fields, code, key, KeyTextCapacity);
        if (kind == 0) {
            break;
        }
        delivered = true;
        const ShiftState shift{fields[3] != 0, fields[4] != 0};
        const int x = fields[1];
        const int y = fields[2];
        switch (kind) {
        case MouseDown:
        case MouseUp:
            if (const auto button = buttonOf(fields[0])) {
                if (kind == MouseDown) {
                    form.mouseDown(*button, shift, x, y);
                } else {
                    form.mouseUp(*button, shift, x, y);
                }
            }
            break;
        case MouseMove:
            lastMove_ = {x, y};
            form.mouseMove(shift, x, y);
            break;
        case KeyDown:
        case KeyUp:
            if (const int virtualKey = virtualKeyOfBrowserKey(code, key)) {
                if (kind == KeyDown) {
                    form.keyDown(virtualKey, shift);
                } else {
                    form.keyUp(virtualKey, shift);
                }
            }
            break;
        case Text:
            form.textInput(key);
            break;
        case Focus:
            form.activate();
            break;
        case TouchStart:
        case TouchMove:
        case TouchEnd:
            touch(form, kind, x, y, fields[0]);
            break;
        case NameText:
            replaceFocusedText(form, key);
            break;
        case MeasureHoverTicks:
            measureHoverTicks(form, fields[1], fields[2], fields[0]);
            break;
        case Paste:
            pasted_ = key;
            form.keyDown('V', ShiftState{true, false});
            pasted_.reset();
            break;
        default:
            break;
        }
    }
    return delivered;
}

// A finger is the left mouse button held, with two differences. It covers more than a pixel: one
// that lands beside a small control acts on it, and the whole touch moves with it. And a pointer
// has always hovered where it presses, a finger lands unannounced. So what lies under it is looked
// up as it lands, as the hover would have, before it presses: a press on a button or a panel's item
// takes it, whatever comes next, and a touch off them turns the cube as a drag of the mouse does.
void WebHost::touch(FormEvents& form, int kind, int x, int y, int reach) {
    fingersPlay_ = true;
    if (kind == TouchStart) {
        const Point target = form.fingerTarget(x, y, reach);
        fingerShift_ = {target.x - x, target.y - y};
    }
    x += fingerShift_.x;
    y += fingerShift_.y;
    lastMove_ = {x, y};
    switch (kind) {
    case TouchStart:
        form.mouseMove({}, x, y);
        form.hoverTick();
        form.mouseDown(MouseButton::Left, {}, x, y);
        break;
    case TouchMove:
        form.mouseMove({}, x, y);
        break;
    default:
        form.mouseUp(MouseButton::Left, {}, x, y);
        break;
    }
}

// The page's own text input stands over the name box while a finger types (it brings up the
// phone's keyboard); whatever it holds replaces the box's text, as a selection of it all, typed
// over, would.
void WebHost::replaceFocusedText(FormEvents& form, const char* text) {
    form.keyDown(KeyA, {.ctrl = true, .shift = false});
    form.keyUp(KeyA, {});
    if (*text != '\0') {
        form.textInput(text);
    } else {
        form.keyDown(KeyDelete, {});
        form.keyUp(KeyDelete, {});
    }
}

// Tells the page of a change to the visible edit box (the win panel's name box): its place and
// text, or that none is shown.
void WebHost::reportNameBox() {
    if (controls_ == nullptr) {
        return;
    }
    const EditBox* shown = nullptr;
    for (const Control* control : controls_->controls()) {
        if (const auto* box = dynamic_cast<const EditBox*>(control); box && box->visible()) {
            shown = box;
        }
    }
    if (shown == nullptr) {
        if (nameBoxShown_) {
            nameBoxShown_ = false;
            plix_name_box(0, 0, 0, 0, 0, "");
        }
        return;
    }
    if (nameBoxShown_ && shown->area() == nameBoxArea_ && shown->text() == nameBoxText_) {
        return;
    }
    nameBoxShown_ = true;
    nameBoxArea_ = shown->area();
    nameBoxText_ = shown->text();
    const Rect area = nameBoxArea_;
    plix_name_box(1, area.left, area.top, area.right, area.bottom,
                  cp1250ToUtf8(nameBoxText_).c_str());
}

// The yardstick bench/web_measure.py asks for: whole hover ticks, the pointer going from
// (x, y) to the place of the last move before each, so that every tick lights another button and
// composes and presents anew. Taken from the queue, so the ticks run where the game may wait.
void WebHost::measureHoverTicks(FormEvents& form, int x, int y, int count) {
    const Point other = lastMove_;
    const double start = plix_clock_ms();
    for (int tick = 0; tick < count; ++tick) {
        const bool first = (tick & 1) == 0;
        form.mouseMove({}, first ? x : other.x, first ? y : other.y);
        form.hoverTick();
    }
    plix_measured(plix_clock_ms() - start);
}

void WebHost::start(FormEvents& form, void (*afterEvents)(void*), void* context) {
    form_ = &form;
    afterEvents_ = afterEvents;
    afterEventsContext_ = context;
    form.activate();
    form.repaint();
    scheduler_.emplace(clockMs());
    plix_start_steps(this);
}

std::optional<std::string> WebHost::clipboardText() {
    return pasted_;
}

void WebHost::terminate() {
    terminated_ = true;
    if (scheduler_) {
        scheduler_->stop();
    }
}

double WebHost::step() {
    if (form_ == nullptr || !scheduler_) {
        return -1;
    }
    FormEvents& form = *form_;
    bool delivered = false;
    if (!terminated_ && LoopScheduler::takesEvents(form) && plix_events_waiting() > 0) {
        scheduler_->beforeEvents(form, clockMs());
        delivered = deliverEvents(form);
        scheduler_->eventsDelivered(clockMs());
    }
    scheduler_->runDue(form, clockMs());
    if (delivered) {
        afterEvents_(afterEventsContext_);
    }
    reportNameBox();
    if (terminated_) {
        plix_ended();
        return -1;
    }
    const std::uint64_t now = clockMs();
    const std::uint64_t next = scheduler_->nextDeadline(form, now);
    return next > now ? static_cast<double>(next - now) : 0.0;
}

} // namespace plix

// The page's turn of the loop: see WebHost::step.
extern "C" EMSCRIPTEN_KEEPALIVE double plix_step(plix::WebHost* host) {
    return host->step();
}
