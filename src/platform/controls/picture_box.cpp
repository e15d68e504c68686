#include "platform/controls/picture_box.h"

#include <algorithm>

namespace plix {

PictureBox::PictureBox(std::string_view name, Rect area, Rect imageArea)
    : Control(name, area), imageArea_(imageArea) {}

// A picture larger than the image shows its middle; the halves round toward zero as the image
// control of the form's toolkit placed them.
Point PictureBox::pictureOrigin() const {
    if (picture_ == nullptr) {
        return {imageArea_.left, imageArea_.top};
    }
    return {imageArea_.left + (imageArea_.width() - picture_->width) / 2,
            imageArea_.top + (imageArea_.height() - picture_->height) / 2};
}

void PictureBox::paint(Canvas& surface) const {
    const Rect box = area();
    surface.setPenColour(Black);
    surface.setBrushColour(Black);
    surface.rectangle(box.left, box.top, box.right, box.bottom);
    if (picture_ == nullptr) {
        return;
    }
    const Point origin = pictureOrigin();
    // Only the part inside the image's rectangle and the box shows.
    const int left = std::max({box.left, imageArea_.left, origin.x});
    const int top = std::max({box.top, imageArea_.top, origin.y});
    const int right = std::min({box.right, imageArea_.right, origin.x + picture_->width});
    const int bottom = std::min({box.bottom, imageArea_.bottom, origin.y + picture_->height});
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            surface.setPixel(x, y, picture_->at(x - origin.x, y - origin.y));
        }
    }
}

} // namespace plix
