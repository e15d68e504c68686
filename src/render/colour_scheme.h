#pragma once

#include "engine/vec4.h"
#include "puzzle/game_traits.h"

#include <array>
#include <cstddef>

namespace plix {

// The eight colour records of a scheme, in table order.
enum class SchemeRecord {
    InkDark,           // signs on the buttons, icons and lettering of the chrome
    InkLight,          // light ink of the same
    Background,        // window background, target of every fog and fade, the pick-mode "nothing"
    FaceColour,        // flat faces; fills and texts of the control bar, clock and panels
    BevelColour,       // bevel strips and corner triangles
    ButtonColour,      // button tops and the faces of clickable controls
    ButtonHoverColour, // the same under the pointer
    HoleColour,        // inner walls of the button holes; second text colour of the panels
};

constexpr int SchemeRecordCount = 8;

// The live colours every renderer reads: red, green, blue as floats on 0 ... 255 (w unused).
struct ColourScheme {
    std::array<Vec4, SchemeRecordCount> records{};

    Vec4& operator[](SchemeRecord record) { return records[static_cast<std::size_t>(record)]; }
    Vec4 operator[](SchemeRecord record) const { return records[static_cast<std::size_t>(record)]; }

    Vec4 inkDark() const { return (*this)[SchemeRecord::InkDark]; }
    Vec4 inkLight() const { return (*this)[SchemeRecord::InkLight]; }
    Vec4 background() const { return (*this)[SchemeRecord::Background]; }
    Vec4 faceColour() const { return (*this)[SchemeRecord::FaceColour]; }
    Vec4 bevelColour() const { return (*this)[SchemeRecord::BevelColour]; }
    Vec4 buttonColour() const { return (*this)[SchemeRecord::ButtonColour]; }
    Vec4 buttonHoverColour() const { return (*this)[SchemeRecord::ButtonHoverColour]; }
    Vec4 holeColour() const { return (*this)[SchemeRecord::HoleColour]; }
};

// Each game's colours, indexed by record first and game number second (Alfa, Beta, Gamma, Omega):
// blue, green, amber and red-brown cubes, all on black.
constexpr std::array<std::array<Vec4, GameCount>, SchemeRecordCount> SchemeTable{{
    // InkDark
    {{{96, 45, 21, 0}, {96, 21, 66, 0}, {21, 53, 96, 0}, {21, 85, 96, 0}}},
    // InkLight
    {{{183, 132, 108, 0}, {183, 108, 153, 0}, {108, 140, 183, 0}, {76, 140, 151, 0}}},
    // Background
    {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    // FaceColour
    {{{95, 146, 170, 0}, {95, 170, 125, 0}, {170, 138, 95, 0}, {170, 106, 95, 0}}},
    // BevelColour
    {{{90, 124, 140, 0}, {90, 140, 110, 0}, {140, 118, 90, 0}, {140, 98, 90, 0}}},
    // ButtonColour
    {{{176, 220, 240, 0}, {176, 240, 202, 0}, {240, 212, 176, 0}, {240, 186, 176, 0}}},
    // ButtonHoverColour
    {{{220, 240, 238, 0}, {220, 240, 220, 0}, {240, 223, 220, 0}, {240, 220, 225, 0}}},
    // HoleColour
    {{{90, 114, 140, 0}, {90, 140, 120, 0}, {140, 128, 90, 0}, {140, 108, 90, 0}}},
}};

// Sets every record to the blend of game `from`'s and game `to`'s colours at t (not clamped, so
// t outside 0 ... 1 extrapolates). blendScheme(scheme, g, g, 0) gives game g's plain colours.
void blendScheme(ColourScheme& scheme, Game from, Game to, float t);

} // namespace plix
