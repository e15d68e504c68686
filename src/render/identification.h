#pragma once

#include "platform/drawing/canvas.h"
#include "render/ui_state.h"

namespace plix {

// Runs an identification pass and returns the pixel it leaves at (x, y). Only that pixel is needed,
// so the pass draws through a one-pixel clip and the pixel is put back afterwards: the picture is
// left exactly as it was. A point off the canvas names nothing and draws nothing.
template <typename Pass>
Colour readIdentification(Canvas& canvas, UiState& ui, int x, int y, Pass&& pass) {
    if (x < 0 || y < 0 || x >= Canvas::Width || y >= Canvas::Height) {
        return Canvas::InvalidPixel;
    }
    const Colour shown = canvas.pixel(x, y);
    canvas.setClip(Rect{x, y, x + 1, y + 1});
    ui.pickMode = true;
    pass();
    const Colour value = canvas.pixel(x, y);
    ui.pickMode = false;
    canvas.resetClip();
    canvas.setPixel(x, y, shown);
    return value;
}

// The colour an identification pass draws an item in.
constexpr Colour identificationColour(HotItem item) {
    return static_cast<Colour>(IdentificationBase + static_cast<int>(item));
}

// The item an identification colour names, or HotItem::Nothing for the background and any other
// colour.
inline HotItem identifiedItem(Colour value, Colour background) {
    if (value == background || value < static_cast<Colour>(IdentificationBase) ||
        value >= identificationColour(HotItem::Nothing)) {
        return HotItem::Nothing;
    }
    return static_cast<HotItem>(static_cast<int>(value) - IdentificationBase);
}

} // namespace plix
