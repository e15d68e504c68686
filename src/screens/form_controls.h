#pragma once

#include "platform/controls/controls.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/picture_box.h"
#include "platform/image_files/picture.h"
#include "screens/texts.h"

#include <array>

namespace plix {

// The form's own controls over the drawn picture, shown and hidden by the panels that use them.
struct FormControls {
    // The texts of the rule boxes and the credits are those of the language given (0 Hungarian,
    // 1 English, 2 German).
    FormControls(TextDrawer* text, PictureLoader* pictureLoader,
                 Language language = Language::Hungarian);
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    ControlLayer layer;
    // The winner's name box.
    EditBox nameBox;
    // The help screen's picture box, its six rule texts and the pictures it shows; the state
    // report names them ScrollBox1 and szabaly1 ... szabaly6.
    PictureBox rulesPicture;
    std::array<Memo, 6> ruleTexts;
    PictureFiles pictures;

    // The credits: a black box holding six centred lines, captions and names in turn, top down.
    Panel creditsBox;
    std::array<Label, 6> creditLabels;

    // Shows or hides the credits box with its labels.
    void showCredits(bool visible);
    // The rule texts and the credits in another language.
    void setLanguage(Language language);
};

} // namespace plix
