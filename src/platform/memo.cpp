/*
 * Paints a black box and, given a drawer to measure with, stacks the stored lines down from its
 * top edge.
 */
#include "platform/memo.h"

namespace plix {

// The lines are copied; drawer may be null, otherwise it must outlive every paint.
Memo::Memo(std::string_view name, Rect area, Font font, TextAlignment alignment,
           std::span<const std::string_view> lines, TextDrawer* drawer, Control* focusTaker)
    : Control(name, area), font_(std::move(font)), alignment_(alignment),
      lines_(lines.begin(), lines.end()), drawer_(drawer), focusTaker_(focusTaker) {}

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
    // One height serves all lines, so an empty one still takes a row.
    const int lineHeight = drawer_->measure("", font_).height;
    int y = box.top;
    for (const std::string& line : lines_) {
        int x = box.left + TextMargin;
        if (alignment_ == TextAlignment::Right) {
            x = box.right - TextMargin - drawer_->measure(line, font_).width;
        }
        surface.textOut(x, y, line);
        y += lineHeight;
    }
    // The canvas is the caller's: later fills would otherwise inherit the clear brush.
    surface.setBrushStyle(BrushStyle::Solid);
}

} // namespace plix
