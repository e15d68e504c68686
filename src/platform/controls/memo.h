#pragma once

#include "platform/controls/controls.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

enum class TextAlignment { Left, Right };

// A read-only box of text lines on black, one line under the other, each set flush left or flush
// right, all of them inside the box. It never holds the focus: pointer activity over it hands the
// focus to another control, so it shows no caret and no selection.
class Memo final : public Control {
public:
    // Lines step by linePitch pixels, or by the face's cell height when it is 0.
    Memo(std::string_view name, Rect area, Font font, TextAlignment alignment,
         std::span<const std::string_view> lines, TextDrawer* drawer, Control* focusTaker,
         int linePitch = 0);

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::span<const std::string_view> lines) {
        lines_.assign(lines.begin(), lines.end());
    }
    TextAlignment alignment() const { return alignment_; }
    void setTextColour(Colour colour) { font_.colour = colour; }
    Colour textColour() const { return font_.colour; }

    void paint(Canvas& surface) const override;
    Control* focusOnPointer(bool) override { return focusTaker_; }

    static constexpr int TextMargin = 1; // pixels between the area's side and the text

private:
    int linePitch() const;

    Font font_;
    TextAlignment alignment_;
    std::vector<std::string> lines_;
    TextDrawer* drawer_;
    Control* focusTaker_;
    int fixedPitch_;
};

} // namespace plix
