#pragma once

#include "screens/panel.h"

namespace plix {

// The win screen: the time taken, the name box and the square that records the result and shows
// the high-score list.
void drawWinScreen(const PanelContext& ctx, bool closing, bool present);
void drawScoreListButton(const PanelContext& ctx);
void pressWinScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);
bool winSelectable(HotItem item);

} // namespace plix
