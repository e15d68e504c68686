#pragma once

#include "screens/panel.h"

namespace plix {

// The game selection: one row per game, each in its own game's colours, with a tile that starts
// the game and a tile that opens its help. Run in pick mode it is the identification pass, which
// draws only the eight tiles.
void drawGameSelection(const PanelContext& ctx, bool closing, bool present);
void pressGameSelection(const PanelContext& ctx, PanelActions& actions, int x, int y);
bool selectionSelectable(HotItem item);

} // namespace plix
