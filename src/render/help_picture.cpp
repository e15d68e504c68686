#include "render/help_picture.h"

#include "platform/drawing/window_size.h"
#include "puzzle/game_traits.h"
#include "render/button_heights.h"
#include "render/cube.h"
#include "render/picture_reduction.h"
#include "render/portrait_camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace plix {

namespace {

// The scene is drawn large, filling the window's client area less this margin, and then reduced:
// drawn that large the cube keeps its detail and the marks' edges come out smooth.
constexpr int Margin = 12;
// Empty space on each side of the reduced picture, as a fraction of its side.
constexpr double Padding = 1.0 / 40.0;

// The marks, in pixels of the large drawing.
constexpr float FrameHalf = 2.3f;   // half the side of a button's frame, in scene units
constexpr double OuterWidth = 9.0;  // a mark's dark border
constexpr double InnerWidth = 4.0;  // a mark's light middle
constexpr double DashLength = 16.0; // a dashed mark's dashes and gaps
constexpr double GapLength = 12.0;
constexpr double ArrowHead = 22.0; // from an arrow's tip back to its base
// An arrow's sideways bend, as a fraction of its length: arrows between neighbours on one face
// bend further, so they leave the frames and curve round between them.
constexpr double Bow = 0.28;
constexpr double NeighbourBow = 1.3;
constexpr int CurvePoints = 48;

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(double f, Vec2 a) {
    return {f * a.x, f * a.y};
}
double lengthOf(Vec2 a) {
    return std::hypot(a.x, a.y);
}

Vec4 buttonCentre(int button, float s1 = 0.0f, float s2 = 0.0f) {
    const FacePosition place = buttonPosition(button % ButtonsPerFace);
    return framePoint(faceFrame(button / ButtonsPerFace), place.s1 + s1, place.s2 + s2);
}

Vec2 onScreen(const Camera& camera, Vec4 point) {
    const auto projection = projectPoint(camera, point);
    if (!projection) {
        return {};
    }
    return {ClientWidth / 2.0 + projection->x, ClientHeight / 2.0 + projection->y};
}

bool isVisible(const Camera& camera, int button) {
    const auto faces = faceDrawOrder(camera);
    return std::find(faces.begin(), faces.end(), button / ButtonsPerFace) != faces.end();
}

// The button pressed in the picture: the one nearest the eye. It sits at the corner where the
// three faces in view meet, so the next on its face and the next at its corner are in view too.
int pressedButton(const Camera& camera) {
    int nearest = 0;
    float nearestDepth = 0.0f;
    for (const int face : faceDrawOrder(camera)) {
        for (int position = 0; position < ButtonsPerFace; ++position) {
            const int button = face * ButtonsPerFace + position;
            const auto projection = projectPoint(camera, buttonCentre(button));
            if (projection && (nearestDepth == 0.0f || projection->depth < nearestDepth)) {
                nearest = button;
                nearestDepth = projection->depth;
            }
        }
    }
    return nearest;
}

// The links a press follows in this game: the three neighbours, then the sign links.
std::vector<int> movedButtons(const Puzzle& puzzle, int pressed) {
    const int links = linksUsed(puzzle.currentGame);
    std::vector<int> moved;
    for (int link = 0; link < links; ++link) {
        moved.push_back(puzzle.buttonLink[static_cast<std::size_t>(pressed)].l[link]);
    }
    return moved;
}

// Every button out but the pressed one, half in, and the ones it moves, half way.
Puzzle picturePuzzle(Game game, int pressed) {
    Puzzle puzzle;
    puzzle.currentGame = game;
    puzzle.previousGame = game;
    newGame(puzzle, 0);
    puzzle.buttonState.fill(0);
    puzzle.buttonState[static_cast<std::size_t>(pressed)] = 1;
    for (const int button : movedButtons(puzzle, pressed)) {
        puzzle.buttonState[static_cast<std::size_t>(button)] = 1;
    }
    return puzzle;
}

// The buttons the picture shows in are drawn half way.
ButtonHeights pictureHeights(const Puzzle& puzzle) {
    ButtonHeights heights{};
    for (int button = 0; button < ButtonCount; ++button) {
        heights[button] = puzzle.buttonState[button] == 1 ? 0.5f : 0.0f;
    }
    return heights;
}

Point pixelOf(Vec2 point) {
    return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}

void fillPolygon(Canvas& canvas, std::span<const Vec2> points, Colour colour) {
    std::array<Point, CurvePoints + 1> pixels{};
    const std::size_t count = std::min(points.size(), pixels.size());
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = pixelOf(points[i]);
    }
    canvas.setBrushColour(colour);
    canvas.setPenColour(colour);
    canvas.polygon(std::span<const Point>(pixels.data(), count));
}

void disc(Canvas& canvas, Vec2 centre, double radius, Colour colour) {
    constexpr int Sides = 16;
    std::array<Vec2, Sides> points{};
    for (int i = 0; i < Sides; ++i) {
        const double angle = 2.0 * 3.14159265358979 * i / Sides;
        points[static_cast<std::size_t>(i)] = {centre.x + radius * std::cos(angle),
                                               centre.y + radius * std::sin(angle)};
    }
    fillPolygon(canvas, points, colour);
}

// A straight stroke of the given width with round ends.
void stroke(Canvas& canvas, Vec2 from, Vec2 to, double width, Colour colour) {
    const Vec2 along = to - from;
    const double length = lengthOf(along);
    if (length > 1e-9) {
        const Vec2 side = (width / 2.0 / length) * Vec2{-along.y, along.x};
        const std::array<Vec2, 4> band{from + side, to + side, to - side, from - side};
        fillPolygon(canvas, band, colour);
    }
    disc(canvas, from, width / 2.0, colour);
    disc(canvas, to, width / 2.0, colour);
}

// A polyline, whole or in dashes measured along it.
void strokePath(Canvas& canvas, std::span<const Vec2> path, double width, Colour colour,
                bool dashed) {
    double travelled = 0.0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 from = path[i - 1];
        const Vec2 to = path[i];
        const double length = lengthOf(to - from);
        if (!dashed) {
            stroke(canvas, from, to, width, colour);
            continue;
        }
        // Walk the segment, drawing the parts that fall in a dash of the pattern.
        double at = 0.0;
        while (at < length) {
            const double phase = std::fmod(travelled + at, DashLength + GapLength);
            const double left =
                phase < DashLength ? DashLength - phase : DashLength + GapLength - phase;
            const double next = std::min(length, at + left);
            if (phase < DashLength) {
                stroke(canvas, from + (at / length) * (to - from),
                       from + (next / length) * (to - from), width, colour);
            }
            at = next;
        }
        travelled += length;
    }
}

// A mark drawn twice: a wide dark border, then the light middle over it, so it reads on the
// light buttons, the faces and the background alike.
struct MarkInks {
    Colour dark;
    Colour light;
};

void markPath(Canvas& canvas, std::span<const Vec2> path, const MarkInks& inks, bool dashed) {
    strokePath(canvas, path, OuterWidth, inks.dark, dashed);
    strokePath(canvas, path, InnerWidth, inks.light, dashed);
}

using ButtonFrame = std::array<Vec2, 5>; // closed: the last corner is the first again

// The square around a button, lying on its face.
ButtonFrame buttonFrame(const Camera& camera, int button) {
    const float h = FrameHalf;
    return {onScreen(camera, buttonCentre(button, -h, -h)),
            onScreen(camera, buttonCentre(button, h, -h)),
            onScreen(camera, buttonCentre(button, h, h)),
            onScreen(camera, buttonCentre(button, -h, h)),
            onScreen(camera, buttonCentre(button, -h, -h))};
}

// Whether the point lies inside the frame's projected square (convex, either winding).
bool insideFrame(const ButtonFrame& frame, Vec2 point) {
    int positive = 0;
    int negative = 0;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        const Vec2 edge = frame[i + 1] - frame[i];
        const Vec2 to = point - frame[i];
        const double side = edge.x * to.y - edge.y * to.x;
        (side >= 0.0 ? positive : negative) += 1;
    }
    return positive == 0 || negative == 0;
}

// An arrow from the pressed button's frame to a moved button's frame, bent away from `away` so
// arrows to buttons around a face or a corner curve round it.
void arrow(Canvas& canvas, const ButtonFrame& fromFrame, Vec2 from, const ButtonFrame& toFrame,
           Vec2 to, Vec2 away, double bow, const MarkInks& inks, bool dashed) {
    const Vec2 chord = to - from;
    const double length = lengthOf(chord);
    if (length < 1.0) {
        return;
    }
    Vec2 side = (1.0 / length) * Vec2{-chord.y, chord.x};
    const Vec2 middle = 0.5 * (from + to);
    if ((middle.x - away.x) * side.x + (middle.y - away.y) * side.y < 0.0) {
        side = -1.0 * side;
    }
    const Vec2 bend = middle + (bow * length) * side;
    // The curve between the two frames; its last point, on the moved button's frame, is the tip.
    std::array<Vec2, CurvePoints + 1> curve{};
    std::size_t count = 0;
    for (int i = 0; i <= CurvePoints; ++i) {
        const double t = static_cast<double>(i) / CurvePoints;
        const Vec2 point = ((1 - t) * (1 - t)) * from + (2 * (1 - t) * t) * bend + (t * t) * to;
        if (!insideFrame(fromFrame, point) && !insideFrame(toFrame, point)) {
            curve[count++] = point;
        }
    }
    // Walk back from the tip by the head's length to find the head's base.
    if (count < 2) {
        return;
    }
    const Vec2 tip = curve[count - 1];
    std::size_t shaftEnd = count - 1;
    while (shaftEnd > 0 && lengthOf(tip - curve[shaftEnd]) < ArrowHead) {
        --shaftEnd;
    }
    if (shaftEnd == 0 || lengthOf(tip - curve[shaftEnd]) < ArrowHead) {
        return;
    }
    const Vec2 base = curve[shaftEnd];
    const Vec2 toward = (1.0 / lengthOf(tip - base)) * (tip - base);
    const Vec2 wing = (ArrowHead * 0.55) * Vec2{-toward.y, toward.x};
    markPath(canvas, std::span<const Vec2>(curve.data(), shaftEnd + 1), inks, dashed);
    const Vec2 back = base - (OuterWidth / 2) * toward;
    const double outerSpread = 1 + OuterWidth / ArrowHead;
    const std::array<Vec2, 3> outerHead{tip + (OuterWidth / 2) * toward, back + outerSpread * wing,
                                        back - outerSpread * wing};
    const std::array<Vec2, 3> head{tip, base + wing, base - wing};
    fillPolygon(canvas, outerHead, inks.dark);
    fillPolygon(canvas, head, inks.light);
}

void drawMarks(Canvas& canvas, const Camera& camera, const Puzzle& puzzle, int pressed,
               const MarkInks& inks) {
    const Vec2 from = onScreen(camera, buttonCentre(pressed));
    const ButtonFrame pressedFrame = buttonFrame(camera, pressed);
    const Vec2 cubeCentre = onScreen(camera, Vec4{0.0f, 0.0f, 0.0f, 0.0f});
    const FaceFrame pressedFace = faceFrame(pressed / ButtonsPerFace);
    const Vec2 faceCentre = onScreen(camera, pressedFace.origin);
    // The far ones first, so the marks in view lie over them.
    for (const bool inView : {false, true}) {
        for (const int button : movedButtons(puzzle, pressed)) {
            if (isVisible(camera, button) != inView) {
                continue;
            }
            const Vec2 to = onScreen(camera, buttonCentre(button));
            const ButtonFrame frame = buttonFrame(camera, button);
            const bool sameFace = button / ButtonsPerFace == pressed / ButtonsPerFace;
            markPath(canvas, frame, inks, !inView);
            arrow(canvas, pressedFrame, from, frame, to, sameFace ? faceCentre : cubeCentre,
                  sameFace ? NeighbourBow : Bow, inks, !inView);
        }
    }
    // The pressed button: its frame and a dot on it, where the finger presses.
    markPath(canvas, pressedFrame, inks, false);
    disc(canvas, from, OuterWidth, inks.dark);
    disc(canvas, from, OuterWidth - 3.0, inks.light);
}

// Averages the square down to side x side pixels; outside the canvas counts as background.
Picture reduce(const Canvas& canvas, SourceSquare square, int side, Colour background) {
    Picture picture{side, side, std::vector<Colour>(static_cast<std::size_t>(side) * side)};
    const auto sample = [&](int x, int y) -> std::optional<Colour> {
        const Colour colour = canvas.pixel(x, y);
        return colour == Canvas::InvalidPixel ? background : colour;
    };
    boxFilter(square, side, sample, [&picture, side](int px, int py, AveragedPixel pixel) {
        picture.pixels[static_cast<std::size_t>(py) * side + px] = packColour(
            static_cast<int>(std::lround(pixel.red)), static_cast<int>(std::lround(pixel.green)),
            static_cast<int>(std::lround(pixel.blue)));
    });
    return picture;
}

} // namespace

Picture renderHelpPicture(Game game, int side) {
    if (side < 1) {
        return {};
    }
    const Camera camera = portraitCamera(Margin);
    ColourScheme scheme;
    blendScheme(scheme, game, game, 0.0f);
    const UiState ui;
    const int pressed = pressedButton(camera);
    const Puzzle puzzle = picturePuzzle(game, pressed);
    const ButtonHeights heights = pictureHeights(puzzle);
    const FaceCellMask cellMask = startFaceCellMask();
    const Colour background = deviceColour(scheme.background());

    Canvas canvas;
    canvas.fill(background);
    drawCube({canvas, camera, scheme, ui, puzzle, heights, cellMask});
    drawMarks(canvas, camera, puzzle, pressed,
              MarkInks{deviceColour(scheme.inkDark()), deviceColour(scheme.inkLight())});
    const SourceSquare drawn =
        squareAround([&](int x, int y) { return canvas.pixel(x, y) != background; }, Padding);
    return reduce(canvas, drawn, side, background);
}

} // namespace plix
