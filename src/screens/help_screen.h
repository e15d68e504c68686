#pragma once

#include "screens/panel.h"

namespace plix {

// The help screen of the game ctx.helpGame: the question and the goal drawn on the panel, the
// game's rule texts and picture shown as the form's controls over it. Closing hides the controls.
void drawHelpScreen(const PanelContext& ctx, bool closing, bool present);
void pressHelpScreen(const PanelContext& ctx, PanelActions& actions, int x, int y);

} // namespace plix
