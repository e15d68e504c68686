/*
 * Keeps the window's pixel buffer up to date one rectangle at a time. The overlay gets copyPixels
 * as a callback, so what it paints lands in the same buffer, after the canvas and under the same
 * clipping.
 */
#include "platform/host/window_image.h"

#include "platform/controls/controls.h"

#include <algorithm>
#include <cstring>

namespace plix {

void WindowImage::copyFrom(const Canvas& canvas, Rect area) {
    copyPixels(canvas, area);
    if (overlay_ != nullptr) {
        overlay_->paintOver(
            area, [this](const Canvas& surface, Rect part) { copyPixels(surface, part); });
    }
}

void WindowImage::copyPixels(const Canvas& canvas, Rect area) {
    // Clipping to both sizes keeps the read and the write in bounds: columns -5 to 10 become 0 to
    // 9.
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min({area.right, ClientWidth, Canvas::Width});
    const int bottom = std::min({area.bottom, ClientHeight, Canvas::Height});
    if (left >= right || top >= bottom) {
        return;
    }
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * ClientWidth + left],
                    canvas.row(y) + left, count * sizeof(Colour));
    }
}

} // namespace plix
