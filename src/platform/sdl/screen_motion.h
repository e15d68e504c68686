#pragma once

struct SDL_Window;

namespace plix {

// SDL asks the X server for every pointer motion anywhere on the screen (raw XInput2 events on the
// root window), which only its relative mouse mode needs; the game never uses that mode, and each
// such event would wake the window for nothing. Stops them for the window's display; elsewhere
// than on X it does nothing.
void stopScreenWideMotion(SDL_Window* window);

} // namespace plix
