#pragma once

#include "screens/panel.h"

namespace plix {

// The welcome of a first start, in the help screen's panel: the greeting, how to play and how to
// start. Any press on it closes it, as its close cell does.
void drawWelcomeScreen(const PanelContext& ctx, bool closing, bool present);
void pressWelcomeScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);

} // namespace plix
