#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

namespace plix {

// The Windows virtual-key code a key gives on a Hungarian or US keyboard, as the key buffer
// records it; 0 for a key no keyboard layout gives a code for. Keys whose meaning does not depend
// on the layout (function, navigation, keypad, modifiers) go by where they sit; letters, digits and
// punctuation go by what the layout puts on them, as on Windows, so the Hungarian ö gives 192.
// With Num Lock off the keypad gives the navigation codes it is labelled with.
int virtualKeyOf(SDL_Scancode scancode, SDL_Keycode keycode, bool numLock);

} // namespace plix
