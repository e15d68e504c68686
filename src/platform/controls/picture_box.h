#pragma once

#include "platform/controls/controls.h"
#include "platform/image_files/picture.h"

namespace plix {

// A scroll box holding an image: the image's own rectangle may reach past the box, the picture is
// centred in that rectangle, and only what falls inside the box shows; the rest of the box is its
// black background. It takes the focus on any pointer activity.
class PictureBox final : public Control {
public:
    // imageArea is in client pixels.
    PictureBox(std::string_view name, Rect area, Rect imageArea);

    // The picture shown, or null for an empty box. The picture must outlive its showing.
    void setPicture(const Picture* picture) { picture_ = picture; }
    const Picture* picture() const { return picture_; }
    // Where the picture's top-left pixel lands, in client pixels.
    Point pictureOrigin() const;

    void paint(Canvas& surface) const override;
    Control* focusOnPointer(bool) override { return this; }

private:
    Rect imageArea_;
    const Picture* picture_ = nullptr;
};

} // namespace plix
