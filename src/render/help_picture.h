#pragma once

#include "platform/image_files/picture.h"
#include "puzzle/game_traits.h"

namespace plix {

// The side of the help screen's pictures: the largest square that the help screen's picture box
// shows whole.
constexpr int HelpPictureSide = 121;

// A game's rules as a picture for its help screen, side x side pixels on the game's background:
// the cube in the game's colours with one button half pressed in and arrows from it to the buttons
// the press moves, each framed: the next on its face, the next at its corner, the one across the
// cube (framed in dashes, as it lies on the far side) and, from the second game on, those with its
// sign. A side below 1 gives an empty picture.
Picture renderHelpPicture(Game game, int side = HelpPictureSide);

} // namespace plix
