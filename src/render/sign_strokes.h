#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace plix {

constexpr int SignCount = 12;

// Unit length of the sign drawings, in scene units.
constexpr float SignSize = 1.15f;

enum class StrokeKind { Line, Arc };
enum class Ink { Light, Dark };

// One stroke of a sign in face coordinates relative to the centre of the button top, in sign units.
// A line runs from (x, y) to (x2, y2); an arc is centred at (x, y), sweeps from startAngle to
// endAngle (degrees) and is turned by rotation, with radius1 along s1 and radius2 along s2.
struct SignStroke {
    int sign = 0;
    StrokeKind kind = StrokeKind::Line;
    Ink ink = Ink::Dark;
    float x = 0;
    float y = 0;
    float x2 = 0;
    float y2 = 0;
    float rotation = 0;
    float startAngle = 0;
    float endAngle = 0;
    float radius1 = 0;
    float radius2 = 0;
};

namespace sign_table {

constexpr SignStroke line(int sign, float x, float y, float x2, float y2, Ink ink) {
    return {sign, StrokeKind::Line, ink, x, y, x2, y2, 0, 0, 0, 0, 0};
}

constexpr SignStroke arc(int sign, float x, float y, float startAngle, float endAngle,
                         float rotation, float radius1, float radius2, Ink ink) {
    return {sign, StrokeKind::Arc, ink,        x,        y,       0,
            0,    rotation,        startAngle, endAngle, radius1, radius2};
}

constexpr Ink L = Ink::Light;
constexpr Ink D = Ink::Dark;

// Recurring coordinates of signs 7 and 10.
constexpr float A7 = 0.53033f;
constexpr float P7 = 0.640165f;
constexpr float Q7 = 0.265165f;
constexpr float R7 = 0.287f;
constexpr float A10 = 0.707107f;
constexpr float B10 = 0.292893f;

// Every sign's strokes, sign by sign, each in its drawing order.
// line(sign, from x, from y, to x, to y, ink)
// arc(sign, centre x, centre y, start angle, end angle, rotation, radius 1, radius 2, ink)
constexpr std::array Strokes{
    // 0: four small circles on the diagonals with four crossing light strokes between them
    line(0, -0.43356f, 0.83787f, 0.43356f, -0.83787f, L),
    line(0, -0.83787f, 0.43356f, 0.83787f, -0.43356f, L),
    line(0, 0.43356f, 0.83787f, -0.43356f, -0.83787f, L),
    line(0, 0.83787f, 0.43356f, -0.83787f, -0.43356f, L),
    arc(0, -0.7f, 0.7f, 0, 360, 0, 0.3f, 0.3f, D),
    arc(0, -0.7f, -0.7f, 0, 360, 0, 0.3f, 0.3f, D),
    arc(0, 0.7f, -0.7f, 0, 360, 0, 0.3f, 0.3f, D),
    arc(0, 0.7f, 0.7f, 0, 360, 0, 0.3f, 0.3f, D),

    // 1: a diamond with its inner cross
    line(1, -0.5f, 0.5f, 0.5f, -0.5f, L),
    line(1, -0.5f, -0.5f, 0.5f, 0.5f, L),
    line(1, -1, 0, 0, 1, D),
    line(1, 0, 1, 1, 0, D),
    line(1, 0, -1, -1, 0, D),
    line(1, 1, 0, 0, -1, D),

    // 2: three triangles meeting at the centre
    line(2, 1, 0, 0.5f, 0.866f, L),
    line(2, -0.5f, -0.866f, 0.5f, -0.866f, L),
    line(2, -0.5f, 0.866f, -1, 0, L),
    line(2, -1, 0, 1, 0, D),
    line(2, 0.5f, 0.866f, -0.5f, -0.866f, D),
    line(2, 0.5f, -0.866f, -0.5f, 0.866f, D),

    // 3: an eight-pointed star of two squares over a light cross
    line(3, -0.5f, 0.5f, 0.5f, -0.5f, L),
    line(3, -0.5f, -0.5f, 0.5f, 0.5f, L),
    // quadrant (-1, +1)
    line(3, -0.5f, 0, -1, 0.5f, D),
    line(3, -0.5f, 0.5f, -1, 0.5f, D),
    line(3, -0.5f, 0.5f, -0.5f, 1, D),
    line(3, 0, 0.5f, -0.5f, 1, D),
    // quadrant (+1, +1)
    line(3, 0.5f, 0, 1, 0.5f, D),
    line(3, 0.5f, 0.5f, 1, 0.5f, D),
    line(3, 0.5f, 0.5f, 0.5f, 1, D),
    line(3, 0, 0.5f, 0.5f, 1, D),
    // quadrant (-1, -1)
    line(3, -0.5f, 0, -1, -0.5f, D),
    line(3, -0.5f, -0.5f, -1, -0.5f, D),
    line(3, -0.5f, -0.5f, -0.5f, -1, D),
    line(3, 0, -0.5f, -0.5f, -1, D),
    // quadrant (+1, -1)
    line(3, 0.5f, 0, 1, -0.5f, D),
    line(3, 0.5f, -0.5f, 1, -0.5f, D),
    line(3, 0.5f, -0.5f, 0.5f, -1, D),
    line(3, 0, -0.5f, 0.5f, -1, D),

    // 4: a square with a light diagonal cross and light arrowheads left and right
    line(4, -1, 0, -0.5f, 0.5f, L),
    line(4, -1, 0, -0.5f, -0.5f, L),
    line(4, 1, 0, 0.5f, 0.5f, L),
    line(4, 1, 0, 0.5f, -0.5f, L),
    line(4, -0.5f, 0.5f, 0.5f, -0.5f, L),
    line(4, -0.5f, -0.5f, 0.5f, 0.5f, L),
    line(4, -0.5f, 0.5f, 0.5f, 0.5f, D),
    line(4, -0.5f, -0.5f, 0.5f, -0.5f, D),
    line(4, 0.5f, 0.5f, 0.5f, -0.5f, D),
    line(4, -0.5f, 0.5f, -0.5f, -0.5f, D),

    // 5: two diamonds side by side, each with a small light circle
    arc(5, -0.5f, 0, 0, 360, 0, 0.2f, 0.2f, L),
    arc(5, 0.5f, 0, 0, 360, 0, 0.2f, 0.2f, L),
    line(5, -1, 0, -0.5f, 0.5f, D),
    line(5, -0.5f, -0.5f, -1, 0, D),
    line(5, 1, 0, 0.5f, 0.5f, D),
    line(5, 0.5f, -0.5f, 1, 0, D),
    line(5, -0.5f, 0.5f, 0.5f, -0.5f, D),
    line(5, 0.5f, 0.5f, -0.5f, -0.5f, D),

    // 6: a light square with a half circle on each side
    line(6, -0.5f, 0.5f, 0.5f, 0.5f, L),
    line(6, -0.5f, -0.5f, 0.5f, -0.5f, L),
    line(6, 0.5f, 0.5f, 0.5f, -0.5f, L),
    line(6, -0.5f, 0.5f, -0.5f, -0.5f, L),
    arc(6, -0.5f, 0, 90, 270, 0, 0.5f, 0.5f, D),
    arc(6, 0.5f, 0, 90, 270, 180, 0.5f, 0.5f, D),
    arc(6, 0, 0.5f, 0, 180, 0, 0.5f, 0.5f, D),
    arc(6, 0, -0.5f, 0, 180, 180, 0.5f, 0.5f, D),

    // 7: an eight-spoked flower of eight petals, alternately light and dark
    arc(7, -P7, Q7, 0, 180, 67.5f, R7, R7, L),
    arc(7, Q7, P7, 0, 180, -22.5f, R7, R7, L),
    arc(7, -Q7, -P7, 0, 180, 157.5f, R7, R7, L),
    arc(7, P7, -Q7, 0, 180, 247.5f, R7, R7, L),
    line(7, -0.75f, 0, 0, 0, D),
    line(7, -A7, A7, 0, 0, D),
    line(7, 0, 0.75f, 0, 0, D),
    line(7, A7, A7, 0, 0, D),
    line(7, 0.75f, 0, 0, 0, D),
    line(7, A7, -A7, 0, 0, D),
    line(7, 0, -0.75f, 0, 0, D),
    line(7, -A7, -A7, 0, 0, D),
    arc(7, -Q7, P7, 0, 180, 22.5f, R7, R7, D),
    arc(7, P7, Q7, 0, 180, -67.5f, R7, R7, D),
    arc(7, -P7, -Q7, 0, 180, 112.5f, R7, R7, D),
    arc(7, Q7, -P7, 0, 180, 202.5f, R7, R7, D),

    // 8: a four-armed swirl inside a circle of alternately light and dark quarters
    arc(8, 0, 0, 90, 180, 0, 1, 1, L),
    arc(8, 0, 0, 270, 360, 0, 1, 1, L),
    arc(8, 0, 0, 0, 90, 0, 1, 1, D),
    arc(8, 0, 0, 180, 270, 0, 1, 1, D),
    arc(8, 0.5f, 0, 0, 180, 0, 0.5f, 0.5f, D),
    arc(8, -0.5f, 0, 180, 360, 0, 0.5f, 0.5f, D),
    arc(8, 0, -0.5f, 0, 180, -90, 0.5f, 0.5f, D),
    arc(8, 0, 0.5f, 0, 180, 90, 0.5f, 0.5f, D),

    // 9: a light circle holding a ring of six dark half-ellipses
    arc(9, 0, 0, 0, 180, 0, 1, 1, L),
    arc(9, 0, 0, 180, 360, 0, 1, 1, L),
    arc(9, -0.433f, 0.75f, 180, 360, 30, 0.5f, 0.25f, D),
    arc(9, -0.866f, 0, 180, 360, 90, 0.5f, 0.25f, D),
    arc(9, -0.433f, -0.75f, 180, 360, 150, 0.5f, 0.25f, D),
    arc(9, 0.433f, -0.75f, 180, 360, 210, 0.5f, 0.25f, D),
    arc(9, 0.866f, 0, 180, 360, 270, 0.5f, 0.25f, D),
    arc(9, 0.433f, 0.75f, 180, 360, 330, 0.5f, 0.25f, D),

    // 10: an eight-pointed star with light spokes
    line(10, 1, 0, 0, 0, L),
    line(10, A10, A10, 0, 0, L),
    line(10, 0, 1, 0, 0, L),
    line(10, -1, 0, 0, 0, L),
    line(10, -A10, A10, 0, 0, L),
    line(10, A10, -A10, 0, 0, L),
    line(10, -A10, -A10, 0, 0, L),
    line(10, 0, -1, 0, 0, L),
    // quadrant (+1, +1)
    line(10, A10, B10, 1, 0, D),
    line(10, A10, B10, A10, A10, D),
    line(10, B10, A10, A10, A10, D),
    line(10, B10, A10, 0, 1, D),
    // quadrant (-1, +1)
    line(10, -A10, B10, -1, 0, D),
    line(10, -A10, B10, -A10, A10, D),
    line(10, -B10, A10, -A10, A10, D),
    line(10, -B10, A10, 0, 1, D),
    // quadrant (+1, -1)
    line(10, A10, -B10, 1, 0, D),
    line(10, A10, -B10, A10, -A10, D),
    line(10, B10, -A10, A10, -A10, D),
    line(10, B10, -A10, 0, -1, D),
    // quadrant (-1, -1)
    line(10, -A10, -B10, -1, 0, D),
    line(10, -A10, -B10, -A10, -A10, D),
    line(10, -B10, -A10, -A10, -A10, D),
    line(10, -B10, -A10, 0, -1, D),

    // 11: a light diagonal cross in two dark crossed bow-ties
    line(11, 1, 1, -1, -1, L),
    line(11, -1, 1, 1, -1, L),
    line(11, 0.5f, 1, 1, 1, D),
    line(11, 1, 0.5f, 1, 1, D),
    line(11, -1, -1, -0.5f, -1, D),
    line(11, -1, -1, -1, -0.5f, D),
    line(11, -0.5f, -1, 0.5f, 1, D),
    line(11, -1, -0.5f, 1, 0.5f, D),
    line(11, -0.5f, 1, -1, 1, D),
    line(11, -1, 0.5f, -1, 1, D),
    line(11, 1, -1, 0.5f, -1, D),
    line(11, 1, -1, 1, -0.5f, D),
    line(11, 0.5f, -1, -0.5f, 1, D),
    line(11, 1, -0.5f, -1, 0.5f, D),
};

// Index of each sign's first stroke, plus one past the last stroke; the table is grouped by sign.
constexpr std::array<int, SignCount + 1> firstStrokes() {
    std::array<int, SignCount + 1> first{};
    int index = 0;
    for (int sign = 0; sign <= SignCount; ++sign) {
        while (index < static_cast<int>(Strokes.size()) && Strokes[index].sign < sign) {
            ++index;
        }
        first[sign] = index;
    }
    return first;
}

constexpr bool groupedBySign() {
    for (std::size_t i = 1; i < Strokes.size(); ++i) {
        if (Strokes[i].sign < Strokes[i - 1].sign) {
            return false;
        }
    }
    return Strokes.front().sign == 0 && Strokes.back().sign == SignCount - 1;
}
static_assert(groupedBySign());

constexpr std::array<int, SignCount + 1> FirstStroke = firstStrokes();

} // namespace sign_table

// The strokes of one sign in drawing order; empty for a number that names no sign.
constexpr std::span<const SignStroke> signStrokes(int sign) {
    if (sign < 0 || sign >= SignCount) {
        return {};
    }
    const int first = sign_table::FirstStroke[sign];
    const int last = sign_table::FirstStroke[sign + 1];
    return std::span<const SignStroke>(sign_table::Strokes).subspan(first, last - first);
}

// Scene units per sign unit; signs 0 and 11 are drawn a little smaller than the rest.
constexpr float signUnit(int sign) {
    if (sign == 0) {
        return SignSize * 0.82f;
    }
    if (sign == 11) {
        return SignSize * 0.8f;
    }
    return SignSize;
}

} // namespace plix
