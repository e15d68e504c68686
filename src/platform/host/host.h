#pragma once

#include "platform/controls/controls.h"
#include "platform/drawing/canvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plix {

// What the game asks of the machine it runs on: a real window (SDL2) or a headless stand-in with
// simulated time.
class Host {
public:
    virtual ~Host() = default;

    // Copies a rectangle of the canvas to the same place in the window.
    virtual void present(const Canvas& canvas, Rect area) = 0;
    // The form's controls, painted over every presented rectangle.
    virtual void setControls(ControlLayer& controls) = 0;
    virtual void setCursor(Cursor cursor) = 0;
    // Local date and time in days since 1970-01-01, fraction included. It runs on across midnight,
    // so differences of two readings never go negative.
    virtual double localTime() = 0;
    // Calendar time in whole seconds; seeds the dealer.
    virtual std::int64_t calendarSeconds() = 0;
    // Plays the win sound from its start; without a sound nothing happens.
    virtual void playSound() = 0;
    // Puts a line of UTF-8 text on the system's clipboard, for the player to paste elsewhere;
    // says whether the clipboard took it.
    virtual bool copyText(std::string_view utf8) = 0;
    // The clipboard's text; nothing when it holds none or cannot be read here (the page hands
    // pasted text in as it comes).
    virtual std::optional<std::string> clipboardText() { return std::nullopt; }
    // Ends the program after the current handler returns.
    virtual void terminate() = 0;
    // The player plays with fingers (the page on a touch screen): the help explains touch.
    virtual bool fingersPlay() const { return false; }
    // A window shown full screen goes back to its own size; elsewhere nothing happens.
    virtual void leaveFullScreen() {}
};

} // namespace plix
