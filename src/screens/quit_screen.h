#pragma once

#include "screens/panel.h"

namespace plix {

// The quit confirmation: a small panel asking whether to quit, a yes corner at its bottom left
// and a no corner at its bottom right.
void drawQuitScreen(const PanelContext& ctx, bool closing, bool present);
void drawYesCorner(const PanelContext& ctx);
void drawNoCorner(const PanelContext& ctx);
void pressQuitScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);
// HotItem::QuitYes for the yes triangle, HotItem::QuitNo for the no triangle, else nothing.
HotItem quitHoverTest(int x, int y);

} // namespace plix
