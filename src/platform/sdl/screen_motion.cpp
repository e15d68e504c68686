#include "platform/sdl/screen_motion.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <iostream>

namespace plix {

void stopScreenWideMotion(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error) == False) {
        return; // no XInput: nothing was asked for
    }
    // An empty mask takes back what SDL selected for all the pointers.
    XIEventMask none{XIAllMasterDevices, 0, nullptr};
    if (XISelectEvents(display, DefaultRootWindow(display), &none, 1) != Success) {
        std::cerr << "plix: the window keeps waking for pointer motion elsewhere on the screen\n";
    }
}

} // namespace plix
