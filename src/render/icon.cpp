#include "render/icon.h"

#include "render/button_heights.h"
#include "render/cube.h"
#include "render/picture_reduction.h"
#include "render/portrait_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace plix {

namespace {

// The deal shown on the icon; any fixed number gives a fixed picture.
constexpr std::int64_t IconDeal = 4;
// Empty space on each side of the cube, as a fraction of the icon's side.
constexpr double Padding = 1.0 / 32.0;

// Below this size the rendered cube's 24 buttons and signs shrink to a blur: the small icons are
// drawn as a few flat shapes instead, pixel for pixel. From the middle size on, each face shows
// its four buttons, as the game's cube does; below it, one.
constexpr int SmallIconLimit = 64;
constexpr int FourButtonsFrom = 32;

// The small icon's cube, in fractions of its side: the top, left and right faces as seen from
// above, their buttons in the face's own colour, one button left pushed in on the right face.
struct FlatFace {
    std::array<std::array<double, 2>, 4> corners;
    Colour fill;
    Colour button;
};
// Beta's greens as the large icon shows them, a little brighter: the top lit, the left face in
// shade.
constexpr Colour SmallOutline = packColour(14, 40, 26);
constexpr std::array<FlatFace, 3> SmallFaces{{
    {{{{0.5, 0.0}, {1.0, 0.25}, {0.5, 0.5}, {0.0, 0.25}}},
     packColour(104, 182, 136),
     packColour(204, 242, 216)},
    {{{{0.0, 0.25}, {0.5, 0.5}, {0.5, 1.0}, {0.0, 0.75}}},
     packColour(52, 102, 74),
     packColour(150, 205, 170)},
    {{{{0.5, 0.5}, {1.0, 0.25}, {1.0, 0.75}, {0.5, 1.0}}},
     packColour(78, 140, 104),
     packColour(176, 226, 194)},
}};
constexpr Colour PushedIn = packColour(20, 52, 34);
// A button's share of its cell of the face, around the cell's middle: the one button of the
// smallest icons, or one of a face's four.
constexpr double OneButtonShare = 0.42;
constexpr double FourButtonShare = 0.56;

Puzzle iconPuzzle() {
    Puzzle puzzle;
    puzzle.currentGame = Game::Beta;
    puzzle.previousGame = Game::Beta;
    newGame(puzzle, IconDeal);
    return puzzle;
}

// The icon's cube is drawn once over a colour no drawing call makes (every drawn colour leaves the
// top byte clear): a pixel still holding it is one the cube did not cover.
constexpr Colour Uncovered = Canvas::InvalidPixel;

bool covered(const Canvas& drawn, int x, int y) {
    return drawn.pixel(x, y) != Uncovered; // outside the canvas it reads Uncovered too
}

// Averages the source square down to the icon's pixels, weighting colours by coverage so the
// cube's edge blends into transparency instead of toward the fill colour.
IconImage reduce(const Canvas& drawn, SourceSquare square, int size) {
    IconImage icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const auto sample = [&](int x, int y) -> std::optional<Colour> {
        return covered(drawn, x, y) ? std::optional(drawn.pixel(x, y)) : std::nullopt;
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

struct Spot {
    double x, y;
};

double distanceToSegment(Spot p, Spot a, Spot b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0.0 && dy == 0.0) {
        return std::hypot(p.x - a.x, p.y - a.y); // a one-pixel icon's edges have no length
    }
    const double along =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

// The faces and buttons are convex and wound the same way: inside is on the same side of every
// edge.
bool insideQuad(const std::array<Spot, 4>& quad, Spot p) {
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Spot a = quad[i], b = quad[(i + 1) % quad.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0) {
            return false;
        }
    }
    return true;
}

// The colour of the flat cube at a point, or none outside it. Every edge is outlined a pixel wide.
// With one button a face, the right face's is the one left pushed in; with four, the right face's
// lower left one.
std::optional<Colour> flatCubeAt(Spot p, double side, int buttonsPerRow) {
    constexpr double OutlineHalfWidth = 0.6;
    const auto spot = [side](std::array<double, 2> unit) {
        return Spot{0.5 + unit[0] * (side - 1.0), 0.5 + unit[1] * (side - 1.0)};
    };
    const double cell = 1.0 / buttonsPerRow;
    const double half = cell * (buttonsPerRow == 1 ? OneButtonShare : FourButtonShare) / 2;
    std::optional<Colour> colour;
    for (std::size_t f = 0; f < SmallFaces.size(); ++f) {
        const FlatFace& face = SmallFaces[f];
        std::array<Spot, 4> corners{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            corners[i] = spot(face.corners[i]);
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (distanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]) <=
                OutlineHalfWidth) {
                return SmallOutline;
            }
        }
        if (!insideQuad(corners, p)) {
            continue;
        }
        colour = face.fill;
        // A point of the face at (u, v) along its first and last edges.
        const auto at = [&corners](double u, double v) {
            return Spot{corners[0].x + u * (corners[1].x - corners[0].x) +
                            v * (corners[3].x - corners[0].x),
                        corners[0].y + u * (corners[1].y - corners[0].y) +
                            v * (corners[3].y - corners[0].y)};
        };
        for (int row = 0; row < buttonsPerRow; ++row) {
            for (int column = 0; column < buttonsPerRow; ++column) {
                const double u = (column + 0.5) * cell;
                const double v = (row + 0.5) * cell;
                const std::array<Spot, 4> button{{at(u - half, v - half), at(u + half, v - half),
                                                  at(u + half, v + half), at(u - half, v + half)}};
                if (insideQuad(button, p)) {
                    const bool pushed = f == SmallFaces.size() - 1 &&
                                        (buttonsPerRow == 1 || (row == 1 && column == 0));
                    colour = pushed ? PushedIn : face.button;
                }
            }
        }
    }
    return colour;
}

// The flat cube sampled once at each pixel's centre: every pixel takes one colour of the few
// shapes, so the edges stay sharp, and none is left between two shapes.
IconImage renderSmallIcon(int size) {
    IconImage icon{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto colour =
                flatCubeAt({x + 0.5, y + 0.5}, size, size >= FourButtonsFrom ? 2 : 1);
            if (!colour) {
                continue;
            }
            std::uint8_t* rgba = &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            rgba[0] = static_cast<std::uint8_t>(redOf(*colour));
            rgba[1] = static_cast<std::uint8_t>(greenOf(*colour));
            rgba[2] = static_cast<std::uint8_t>(blueOf(*colour));
            rgba[3] = 255;
        }
    }
    return icon;
}

} // namespace

IconImage renderIcon(int size) {
    if (size < 1) {
        return {};
    }
    if (size < SmallIconLimit) {
        return renderSmallIcon(size);
    }
    const Camera camera = portraitCamera(2);
    ColourScheme scheme;
    blendScheme(scheme, Game::Beta, Game::Beta, 0.0f);
    const UiState ui;
    const Puzzle puzzle = iconPuzzle();
    ButtonHeights heights{};
    settleHeights(heights, puzzle);
    const FaceCellMask cellMask = startFaceCellMask();

    // A canvas of the window's size holds the whole cube, which the portrait camera keeps within
    // it.
    Canvas canvas(ClientWidth, ClientHeight);
    canvas.fill(Uncovered);
    drawCube({canvas, camera, scheme, ui, puzzle, heights, cellMask});

    const SourceSquare drawn =
        squareAround([&canvas](int x, int y) { return covered(canvas, x, y); }, Padding);
    return reduce(canvas, drawn, size);
}

} // namespace plix
