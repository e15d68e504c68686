#pragma once

#include "screens/panel.h"

namespace plix {

// The high-score list of the game being played: a title and ten rows of name and time, best first.
void drawScoreScreen(const PanelContext& ctx, bool closing, bool present);
void pressScoreScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);
// Its one selectable item is the way to the statistics.
bool scoreSelectable(HotItem item);

} // namespace plix
