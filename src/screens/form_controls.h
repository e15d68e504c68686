#pragma once

#include "platform/controls.h"
#include "platform/label.h"

#include <array>

namespace plix {

// The form's own controls over the drawn picture, shown and hidden by the panels that use them.
struct FormControls {
    explicit FormControls(TextDrawer* text);
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    ControlLayer layer;
    // The winner's name box.
    EditBox nev;
    // The credits: a black box holding six centred lines, captions and names in turn, top down.
    Panel scrollBox2;
    std::array<Label, 6> creditLabels;

    // Shows or hides the credits box with its labels.
    void showCredits(bool visible);
};

} // namespace plix
