#include "screens/form_controls.h"

namespace plix {

namespace {

constexpr std::size_t NameLength = 10;

Font controlFont(int pixels) {
    Font font;
    font.name = "Garamond";
    font.sizePixels = pixels;
    font.colour = White;
    return font;
}

} // namespace

FormControls::FormControls(TextDrawer* text)
    : layer(text), nev("Nev", Rect{176, 225, 176 + 81, 225 + 26}, controlFont(16), NameLength,
                       "Anonymous", text) {
    layer.add(nev);
}

} // namespace plix
