#pragma once

#include "platform/drawing/canvas.h"

namespace plix::testing {

// Every character is `advance` pixels wide and the cell `height` high, so text places are easy to
// compute; drawing marks the pixel in the middle of each character's cell, five rows down.
class FixedWidthText final : public TextDrawer {
public:
    FixedWidthText(int advance, int height) : advance_(advance), height_(height) {}

    int drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                 const Colour*) override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            canvas.setPixel(x + static_cast<int>(i) * advance_ + advance_ / 2, y + 5, font.colour);
        }
        return static_cast<int>(text.size()) * advance_;
    }
    TextExtent measure(std::string_view text, const Font&) override {
        return {static_cast<int>(text.size()) * advance_, height_};
    }

private:
    int advance_;
    int height_;
};

} // namespace plix::testing
