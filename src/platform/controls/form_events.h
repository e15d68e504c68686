#pragma once

#include "platform/drawing/canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plix {

enum class MouseButton : std::uint8_t { Left, Right, Middle };

// The modifier keys held during an event.
struct ShiftState {
    bool ctrl = false;
    bool shift = false;
};

// Windows virtual-key codes, the numbers the key buffer records.
namespace vk {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Escape = 27;
constexpr int Tab = 9;
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int F1 = 112;
constexpr int F2 = 113;
} // namespace vk

// The form's event handlers, as the hosts deliver them. The game's form implements this.
class FormEvents {
public:
    virtual ~FormEvents() = default;

    // The window is shown or regains the focus; the first time, the game starts.
    virtual void activate() = 0;
    virtual void repaint() = 0;
    virtual void resize() = 0;
    // The system asks the window to close.
    virtual void closeRequested() = 0;
    virtual void mouseDown(MouseButton button, ShiftState shift, int x, int y) = 0;
    virtual void mouseUp(MouseButton button, ShiftState shift, int x, int y) = 0;
    virtual void mouseMove(ShiftState shift, int x, int y) = 0;
    virtual void keyDown(int virtualKey, ShiftState shift) = 0;
    virtual void keyUp(int virtualKey, ShiftState shift) = 0;
    // Text typed into the control that has the focus, in UTF-8 as the system delivers it; the form
    // keeps what Windows-1250 can hold and tells the player when something was left out.
    virtual void textInput(std::string_view text) = 0;
    // The 500 ms tick that moves the game clock, and the 20 ms one that follows the pointer.
    virtual void clockTick() = 0;
    virtual void hoverTick() = 0;
    // How long the form can go without hoverTick while no event arrives, in milliseconds: until
    // something it shows is next due (the clock's next second, the caret's blink). 0 when every
    // tick may change the picture. A host that sleeps through ticks still delivers each of them,
    // all at once when it wakes and before any event that woke it.
    virtual std::uint64_t quietMilliseconds() { return 0; }
    // Every event waiting has been delivered: work that one frame can do for all of them (the
    // frame of a Ctrl turn) is done here once.
    virtual void batchEnd() {}
    // An animation (a press, a game switch, the bar's fade) is under way. Its first frame is drawn
    // as it begins; the loop runs each next one about a display refresh later, and delivers no
    // input and no tick until it ends.
    virtual bool animating() const { return false; }
    // Draws the animation's next frame; after the last it ends.
    virtual void animationFrame() {}
    // Where a finger that lands at (x, y) acts: beside a small control, within `reach` pixels and
    // nearer to it than to any other, on that control; elsewhere where it landed.
    virtual Point fingerTarget(int x, int y, int reach) const {
        (void)reach;
        return {x, y};
    }
    // One JSON object describing the game's state, for scripted runs.
    virtual std::string stateJson() const = 0;
};

} // namespace plix
