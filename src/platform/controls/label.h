#pragma once

#include "platform/controls/controls.h"

#include <string>
#include <string_view>

namespace plix {

// A fixed-size line of text centred across its area on a black ground. It takes no focus and
// does nothing with the pointer, but a press over it is still its own, not the form's.
class Label final : public Control {
public:
    Label(std::string_view name, Rect area, Font font, std::string_view caption,
          TextDrawer* drawer);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view caption) { caption_ = caption; }
    void setTextColour(Colour colour) { font_.colour = colour; }
    Colour textColour() const { return font_.colour; }

    // The left edge of the caption's cell: the caption stands centred in the area.
    int captionLeft() const;
    // The top of the caption's cell: the area's top, or higher when the face's cell is taller than
    // the area, so the descenders show whole. Only the empty rows above the face's lower-case
    // letters and plain capitals are lost then.
    int captionTop() const;

    void paint(Canvas& surface) const override;

private:
    Font font_;
    std::string caption_;
    TextDrawer* drawer_;
};

} // namespace plix
