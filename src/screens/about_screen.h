#pragma once

#include "screens/panel.h"

namespace plix {

// The about panel: the program's name and version, the copyright line in the chosen language,
// what kind of software it is and its licence, every line centred on the window's middle.
void drawAboutScreen(const PanelContext& ctx, bool closing, bool present);
void pressAboutScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);

} // namespace plix
