#pragma once

#include "screens/panel.h"

namespace plix {

// The credits, opened only by a key code typed in the game: the name and version drawn on the
// panel, and the box of labels naming who made what shown over it.
void drawCreditsScreen(const PanelContext& ctx, bool closing, bool present);
void pressCreditsScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);

} // namespace plix
