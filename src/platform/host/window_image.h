#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/window_size.h"

#include <vector>

namespace plix {

class ControlLayer;

// The window's own image: what the player sees, built from rectangles copied out of the canvas
// with the form's visible controls painted over them.
class WindowImage {
public:
    WindowImage() : pixels_(static_cast<std::size_t>(ClientWidth) * ClientHeight, Black) {}

    // The controls painted over every presented rectangle; null for none.
    void setOverlay(ControlLayer* controls) { overlay_ = controls; }

    // Copies a rectangle of the canvas to the same place in the window, clipped to the client area,
    // then paints the visible controls that meet it.
    void copyFrom(const Canvas& canvas, Rect area);
    // Copies the pixels alone.
    void copyPixels(const Canvas& canvas, Rect area);

    const Colour* data() const { return pixels_.data(); }
    Colour pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * ClientWidth + x];
    }
    static constexpr int width() { return ClientWidth; }
    static constexpr int height() { return ClientHeight; }

private:
    std::vector<Colour> pixels_;
    ControlLayer* overlay_ = nullptr;
};

} // namespace plix
