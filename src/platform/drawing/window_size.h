#pragma once

#include <optional>

namespace plix {

// The window's client area in pixels at scale 1: the size of the picture the hosts present.
constexpr int ClientWidth = 433;
constexpr int ClientHeight = 433;

// Where and how large the window opens, and where it stood when the game ended. A width and height
// of 0 leave the size to the scale, and a scale of 0 leaves it to the display.
struct WindowPlacement {
    int scale = 0;
    int width = 0;
    int height = 0;
    std::optional<int> x; // the window's top-left corner on the desktop; none lets it be centred
    std::optional<int> y;
    bool maximized = false;
    bool fullScreen = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

} // namespace plix
