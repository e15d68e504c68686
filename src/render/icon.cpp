#include "render/icon.h"

#include "platform/layout.h"
#include "render/cube.h"
#include "render/picture_reduction.h"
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
// Pixels the cube covers read the same on both canvases; the rest show the two fill colours.
bool covered(const Canvas& onBlack, const Canvas& onWhite, int x, int y) {
    return x >= 0 && y >= 0 && x < Canvas::Width && y < Canvas::Height &&
           onBlack.pixel(x, y) == onWhite.pixel(x, y);
}

// Averages the source square down to the icon's pixels, weighting colours by coverage so the
// cube's edge blends into transparency instead of toward the fill colour.
IconImage reduce(const Canvas& onBlack, const Canvas& onWhite, SourceSquare square, int size) {
    IconImage icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const auto sample = [&](int x, int y) -> std::optional<Colour> {
        return covered(onBlack, onWhite, x, y) ? std::optional(onBlack.pixel(x, y)) : std::nullopt;
    };
    boxFilter(square, size, sample, [&icon, size](int px, int py, AveragedPixel pixel) {
        const std::size_t at = (static_cast<std::size_t>(py) * size + px) * 4;
        if (pixel.coverage > 0.0) {
            icon.rgba[at] = static_cast<std::uint8_t>(std::lround(pixel.red));
            icon.rgba[at + 1] = static_cast<std::uint8_t>(std::lround(pixel.green));
            icon.rgba[at + 2] = static_cast<std::uint8_t>(std::lround(pixel.blue));
            const double coverage = std::min(pixel.coverage, 1.0);
            icon.rgba[at + 3] = static_cast<std::uint8_t>(std::lround(255.0 * coverage));
        }
    });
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

    const SourceSquare drawn =
        squareAround([&](int x, int y) { return covered(onBlack, onWhite, x, y); }, Padding);
    return reduce(onBlack, onWhite, drawn, size);
}

} // namespace plix
