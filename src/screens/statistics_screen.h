#pragma once

#include "screens/panel.h"

namespace plix {

// The statistics of all four games, reached from the high-score list: a table of measures by
// game, each value a dash until there is one.
void drawStatisticsScreen(const PanelContext& ctx, bool closing, bool present);
void pressStatisticsScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);

// The high-score list's item that opens the statistics, drawn at the list's right top.
void drawStatisticsItem(const PanelContext& ctx);

} // namespace plix
