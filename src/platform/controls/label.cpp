/*
 * Centres a one-line caption across its area and paints it on black, asking the text drawer for
 * sizes on every call, so a new caption needs no separate layout step.
 */
#include "platform/controls/label.h"

#include <algorithm>

namespace plix {

Label::Label(std::string_view name, Rect area, Font font, std::string_view caption,
             TextDrawer* drawer)
    : Control(name, area), font_(std::move(font)), caption_(caption), drawer_(drawer) {}

int Label::captionLeft() const {
    const int width = drawer_ != nullptr ? drawer_->measure(caption_, font_).width : 0;
    return area().left + (area().width() - width) / 2;
}

int Label::captionTop() const {
    const int cell = drawer_ != nullptr ? drawer_->measure("", font_).height : 0;
    return area().top - std::max(0, cell - area().height());
}

void Label::paint(Canvas& surface) const {
    const Rect box = area();
    surface.setPenColour(Black);
    surface.setBrushColour(Black);
    surface.rectangle(box.left, box.top, box.right, box.bottom);
    surface.font() = font_;
    surface.setBrushStyle(BrushStyle::Clear);
    surface.textOut(captionLeft(), captionTop(), caption_);
    // Clear also turned the brush colour white, so the brush left behind is solid white.
    surface.setBrushStyle(BrushStyle::Solid);
}

} // namespace plix
