#pragma once

#include "platform/controls.h"

namespace plix {

// The form's own controls over the drawn picture, shown and hidden by the panels that use them.
struct FormControls {
    explicit FormControls(TextDrawer* text);
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    ControlLayer layer;
    // The winner's name box.
    EditBox nev;
};

} // namespace plix
