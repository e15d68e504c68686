#pragma once

#include "platform/canvas.h"
#include "platform/layout.h"

#include <vector>

namespace plix {

// The window's own image: what the player sees, built from rectangles copied out of the canvas.
class WindowImage {
public:
    WindowImage() : pixels_(static_cast<std::size_t>(ClientWidth) * ClientHeight, Black) {}

    // Copies a rectangle of the canvas to the same place in the window, clipped to the client area.
    void copyFrom(const Canvas& canvas, Rect area);

    const Colour* data() const { return pixels_.data(); }
    Colour pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * ClientWidth + x];
    }
    static constexpr int width() { return ClientWidth; }
    static constexpr int height() { return ClientHeight; }

private:
    std::vector<Colour> pixels_;
};

} // namespace plix
