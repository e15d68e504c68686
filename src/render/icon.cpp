#include "render/icon.h"

#include "platform/layout.h"
#include "render/cube.h"
#include "render/portrait_camera.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace plix {

namespace {

// The deal shown on the icon; any fixed number gives a fixed picture.
constexpr std::int64_t IconDeal = 4;
// Empty space on each side of the cube, as a fraction of the icon's side.
constexpr double Padding = 1.0 / 32.0;

Puzzle iconPuzzle() {
    Puzzle puzzle;
    puzzle.currentGame = game::Beta;
    puzzle.previousGame = game::Beta;
    newGame(puzzle, true, IconDeal);
    settleHeights(puzzle);
    return puzzle;
}

// The square of the canvas the cube covers, with the padding around it.
struct SourceSquare {
    double left = 0.0;
    double top = 0.0;
    double side = 0.0;
};

// Pixels the cube covers read the same on both canvases; the rest show the two fill colours.
bool covered(const Canvas& onBlack, const Canvas& onWhite, int x, int y) {
    return x >= 0 && y >= 0 && x < Canvas::Width && y < Canvas::Height &&
           onBlack.pixel(x, y) == onWhite.pixel(x, y);
}

SourceSquare coveredSquare(const Canvas& onBlack, const Canvas& onWhite) {
    int left = ClientWidth, top = ClientHeight, right = 0, bottom = 0;
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            if (covered(onBlack, onWhite, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left) {
        return {0.0, 0.0, ClientWidth}; // nothing drawn: the picture stays transparent
    }
    const double side = std::max(right - left, bottom - top) / (1.0 - 2.0 * Padding);
    return {(left + right - side) / 2.0, (top + bottom - side) / 2.0, side};
}

// How much of the source pixel [pixel, pixel + 1) lies in [from, to).
double overlap(int pixel, double from, double to) {
    return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
}

// Averages the source square down to the icon's pixels (a box filter), weighting colours by
// coverage so the cube's edge blends into transparency instead of toward the fill colour.
IconImage reduce(const Canvas& onBlack, const Canvas& onWhite, SourceSquare square, int size) {
    IconImage icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const double step = square.side / size;
    for (int iy = 0; iy < size; ++iy) {
        const double y0 = square.top + iy * step;
        for (int ix = 0; ix < size; ++ix) {
            const double x0 = square.left + ix * step;
            double red = 0.0, green = 0.0, blue = 0.0, alpha = 0.0;
            for (int y = static_cast<int>(std::floor(y0)); y < y0 + step; ++y) {
                const double wy = overlap(y, y0, y0 + step);
                for (int x = static_cast<int>(std::floor(x0)); x < x0 + step; ++x) {
                    if (!covered(onBlack, onWhite, x, y)) {
                        continue;
                    }
                    const double weight = wy * overlap(x, x0, x0 + step);
                    const Colour colour = onBlack.pixel(x, y);
                    red += weight * redOf(colour);
                    green += weight * greenOf(colour);
                    blue += weight * blueOf(colour);
                    alpha += weight;
                }
            }
            const std::size_t at = (static_cast<std::size_t>(iy) * size + ix) * 4;
            if (alpha > 0.0) {
                icon.rgba[at] = static_cast<std::uint8_t>(std::lround(red / alpha));
                icon.rgba[at + 1] = static_cast<std::uint8_t>(std::lround(green / alpha));
                icon.rgba[at + 2] = static_cast<std::uint8_t>(std::lround(blue / alpha));
                const double coverage = std::min(alpha / (step * step), 1.0);
                icon.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(255.0 * coverage));
            }
        }
    }
    return icon;
}

} // namespace

IconImage renderIcon(int size) {
    if (size < 1) {
        return {};
    }
    const TKamera camera = portraitCamera(2);
    ColourScheme scheme;
    blendScheme(scheme, game::Beta, game::Beta, 0.0f);
    const UiState ui;
    const Puzzle puzzle = iconPuzzle();
    const FaceCellMask cellMask = startFaceCellMask();

    Canvas onBlack;
    onBlack.fill(Black);
    drawCube({onBlack, camera, scheme, ui, puzzle, cellMask});
    Canvas onWhite;
    onWhite.fill(White);
    drawCube({onWhite, camera, scheme, ui, puzzle, cellMask});

    return reduce(onBlack, onWhite, coveredSquare(onBlack, onWhite), size);
}

} // namespace plix
