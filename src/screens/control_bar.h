#pragma once

#include "screens/frame.h"

namespace plix {

// The frame around the window during play: the ring at inset 0, a band across every corner and the
// six controls, all faded by the bar's fade. The close box shows pressed while the quit
// confirmation is open, the about box while the about screen is. Draws on the canvas only.
void drawControlBar(const ChromeContext& ctx, bool newGamePressed);

// The controls, each a flat shape in the control fill with a small icon. The input dispatch draws
// them pressed right after a click. The close box is drawCloseBox at inset 0.
void drawNewGameCorner(const ChromeContext& ctx, bool pressed); // top-right triangle
void drawGamesCorner(const ChromeContext& ctx, bool pressed);   // top-left triangle
void drawScoresCorner(const ChromeContext& ctx, bool pressed);  // bottom-left triangle
void drawHelpCorner(const ChromeContext& ctx, bool pressed);    // bottom-right triangle
void drawAboutBox(const ChromeContext& ctx, bool pressed);      // bottom-left cell

// Whether the client pixel (x, y) lies on the bar's ring of tiles and on none of its controls:
// where a press takes hold of the borderless window to move it, as a title bar would.
bool isBarDragArea(int x, int y);

} // namespace plix
