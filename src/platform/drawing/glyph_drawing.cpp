/*
 * Turns a font's size into pixels per em and paints text cells and glyph bitmaps onto a canvas.
 * Positions come in as long long, are cut to 0 and the full canvas size, and only then become int
 * loop bounds. The canvas's own setPixel and blendPixel drop what falls outside its clip or a
 * smaller surface.
 */
#include "platform/drawing/glyph_drawing.h"

#include <algorithm>
#include <climits>

namespace plix {

namespace {

constexpr int PixelsPerInch = 96;
constexpr int PointsPerInch = 72;
// Far beyond anything that fits on the canvas; keeps a wild size from rendering huge bitmaps.
constexpr int MaxPixelsPerEm = 2048;

} // namespace

int pixelsPerEmOfPoints(int sizePoints) {
    if (sizePoints <= 0) {
        return 0;
    }
    // Adding half of 72 before dividing rounds to the nearest pixel: 11 points give (1056 + 36) /
    // 72 = 15.
    const long long pixels =
        (static_cast<long long>(sizePoints) * PixelsPerInch + PointsPerInch / 2) / PointsPerInch;
    return static_cast<int>(std::min<long long>(pixels, MaxPixelsPerEm));
}

int pixelsPerEmOf(const Font& font) {
    return font.sizePixels > 0 ? std::min(font.sizePixels, MaxPixelsPerEm)
                               : pixelsPerEmOfPoints(font.sizePoints);
}

int clampTextWidth(long long width) {
    return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
}

void fillTextCell(Canvas& canvas, long long left, long long top, long long width, long long height,
                  Colour colour) {
    // A cell wholly off one side ends with x0 >= x1 or y0 >= y1, so nothing is painted.
    const int x0 = clampTextWidth(std::max<long long>(left, 0));
    const int x1 = clampTextWidth(std::min<long long>(left + width, Canvas::Width));
    const int y0 = clampTextWidth(std::max<long long>(top, 0));
    const int y1 = clampTextWidth(std::min<long long>(top + height, Canvas::Height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            canvas.setPixel(x, y, colour);
        }
    }
}

void drawGlyph(Canvas& canvas, const GlyphImage& glyph, long long penX, long long baseline,
               Colour colour) {
    const long long left = penX + glyph.left;
    // glyph.top counts upwards from the baseline: baseline 20 and top 9 put the first row at y 11.
    const long long top = baseline - glyph.top;
    const int x0 = clampTextWidth(std::max<long long>(left, 0));
    const int x1 = clampTextWidth(std::min<long long>(left + glyph.width, Canvas::Width));
    const int y0 = clampTextWidth(std::max<long long>(top, 0));
    const int y1 = clampTextWidth(std::min<long long>(top + glyph.rows, Canvas::Height));
    for (int y = y0; y < y1; ++y) {
        // Offsets count from the uncut corner, so a glyph at left -3 starts with row[3] at x 0.
        const std::uint8_t* row = glyph.coverage + static_cast<std::size_t>(y - top) *
                                                       static_cast<std::size_t>(glyph.width);
        for (int x = x0; x < x1; ++x) {
            if (const int coverage = row[x - left]; coverage > 0) {
                canvas.blendPixel(x, y, colour, coverage);
            }
        }
    }
}

} // namespace plix
