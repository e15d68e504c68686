#include "platform/controls/memo.h"

#include <algorithm>

namespace plix {

Memo::Memo(std::string_view name, Rect area, Font font, TextAlignment alignment,
           std::span<const std::string_view> lines, TextDrawer* drawer, Control* focusTaker,
           int linePitch)
    : Control(name, area), font_(std::move(font)), alignment_(alignment),
      lines_(lines.begin(), lines.end()), drawer_(drawer), focusTaker_(focusTaker),
      fixedPitch_(linePitch) {}

// Lines follow each other at the pitch given, or at the face's cell height. The boxes were laid
// out for a face with a shorter cell than ours; where the lines would run past the bottom, they
// close up evenly so the last one still shows.
int Memo::linePitch() const {
    const int pitch = fixedPitch_ > 0 ? fixedPitch_ : drawer_->measure("", font_).height;
    if (lines_.empty()) {
        return pitch;
    }
    return std::min(pitch, area().height() / static_cast<int>(lines_.size()));
}

void Memo::paint(Canvas& surface) const {
    const Rect box = area();
    surface.setPenColour(Black);
    surface.setBrushColour(Black);
    surface.rectangle(box.left, box.top, box.right, box.bottom);
    if (drawer_ == nullptr) {
        return;
    }
    surface.font() = font_;
    surface.setBrushStyle(BrushStyle::Clear);
    const int lineHeight = linePitch();
    int y = box.top;
    for (const std::string& line : lines_) {
        int x = box.left + TextMargin;
        if (alignment_ == TextAlignment::Right) {
            x = box.right - TextMargin - drawer_->measure(line, font_).width;
        }
        surface.textOut(x, y, line);
        y += lineHeight;
    }
    surface.setBrushStyle(BrushStyle::Solid);
}

} // namespace plix
