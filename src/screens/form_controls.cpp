#include "screens/form_controls.h"

#include "screens/help_texts.h"

#include <iostream>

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

// Pointer activity on a rule text hands the focus to the picture box.
Memo ruleText(std::size_t index, TextDrawer* text, Control& focusTaker) {
    const RuleTextLayout& layout = RuleTexts[index];
    return Memo(layout.name, layout.area, controlFont(15), layout.alignment, layout.lines(), text,
                &focusTaker);
}

} // namespace

FormControls::FormControls(TextDrawer* text, PictureLoader* pictureLoader)
    : layer(text), nev("Nev", Rect{176, 225, 176 + 81, 225 + 26}, controlFont(16), NameLength,
                       "Anonymous", text),
      scrollBox1("ScrollBox1", PictureBoxArea, PictureImageArea),
      szabaly{{ruleText(0, text, scrollBox1), ruleText(1, text, scrollBox1),
               ruleText(2, text, scrollBox1), ruleText(3, text, scrollBox1),
               ruleText(4, text, scrollBox1), ruleText(5, text, scrollBox1)}},
      pictures(pictureLoader, std::cerr) {
    layer.add(nev);
    // The picture box lies over the rule texts where their rectangles meet.
    for (Memo& memo : szabaly) {
        layer.add(memo);
    }
    layer.add(scrollBox1);
}

} // namespace plix
