#pragma once

#include "platform/drawing/canvas.h"

#include <cstdint>

namespace plix {

// A rendered glyph: coverage 0 ... 255 per pixel, rows from the top, placed relative to the pen on
// the baseline. Every text drawer blends glyphs the same way, so a text comes out the same
// whichever of them drew it.
struct GlyphImage {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    const std::uint8_t* coverage = nullptr;
};

// Fonts are sized in points at 96 pixels per inch, or in pixels of em; 0 for no usable size.
int pixelsPerEmOfPoints(int sizePoints);
int pixelsPerEmOf(const Font& font);

// Fills a text cell with a solid colour, clipped to the canvas.
void fillTextCell(Canvas& canvas, long long left, long long top, long long width, long long height,
                  Colour colour);
// Mixes the glyph's coverage in colour over the canvas, the pen at (penX, baseline).
void drawGlyph(Canvas& canvas, const GlyphImage& glyph, long long penX, long long baseline,
               Colour colour);
// A cell width past the range of int is held at its end.
int clampTextWidth(long long width);

} // namespace plix
