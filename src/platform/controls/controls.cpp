/*
 * Runs the controls laid over the form's picture: hit testing, focus, routing of input, and a
 * single-line edit box that scrolls sideways. ControlLayer finds the control under the pointer,
 * settles the focus and then passes the press on, while keys and text go to the focus holder. In
 * the edit box the selection is the stretch between anchor_ and caret_, and edits set these two
 * before calling replaceSelection. That ends in moveCaret, which keeps the caret within the text
 * and in view. All controls are painted through one shared surface.
 */
#include "platform/controls/controls.h"

#include <algorithm>

namespace plix {

namespace {

constexpr int VkEnd = 35;
constexpr int VkHome = 36;
constexpr int VkLeft = 37;
constexpr int VkRight = 39;
constexpr int VkDelete = 46;
constexpr int VkA = 'A';

// Rectangles that only touch count as apart and give Rect{}, so a caller need test only the width.
Rect intersection(Rect a, Rect b) {
    const Rect meet{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return meet.left < meet.right && meet.top < meet.bottom ? meet : Rect{};
}

void fillArea(Canvas& surface, Rect area, Colour colour) {
    surface.setPenColour(colour);
    surface.setBrushColour(colour);
    surface.rectangle(area.left, area.top, area.right, area.bottom);
}

// Bytes a single-line box can hold: printable Windows-1250 characters, no control codes.
bool isTypable(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x20 && value != 0x7F;
}

} // namespace

void Panel::paint(Canvas& surface) const {
    fillArea(surface, area(), background_);
}

// ---- The edit box ----

EditBox::EditBox(std::string_view name, Rect area, Font font, std::size_t maxLength,
                 std::string_view text, TextDrawer* drawer)
    : Control(name, area), font_(std::move(font)), maxLength_(maxLength),
      text_(text.substr(0, maxLength)), drawer_(drawer) {}

// Measures the first count bytes as one run. Without a drawer every width is 0, which leaves the
// text unscrolled and the caret at the left margin.
int EditBox::textWidth(std::size_t count) const {
    if (drawer_ == nullptr) {
        return 0;
    }
    return drawer_->measure(std::string_view(text_).substr(0, count), font_).width;
}

void EditBox::paint(Canvas& surface) const {
    const Rect box = area();
    fillArea(surface, box, Black);
    const int x = box.left + TextMargin - scroll_;
    const int y = box.top;
    surface.font() = font_;
    surface.setBrushStyle(BrushStyle::Clear);
    if (focused_ && selectionStart() != selectionEnd()) {
        // The selection shows inverted: the text colour behind, black letters on it.
        const int from = x + textWidth(selectionStart());
        const int to = x + textWidth(selectionEnd());
        const int height = drawer_ != nullptr ? drawer_->measure("", font_).height : 0;
        fillArea(surface, Rect{from, y, to, y + height}, font_.colour);
        // Three runs are drawn, each starting at the measured width of the text before it; the
        // font turns black for the middle one only.
        surface.textOut(x, y, std::string_view(text_).substr(0, selectionStart()));
        surface.font().colour = Black;
        surface.textOut(
            from, y,
            std::string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart()));
        surface.font().colour = font_.colour;
        surface.textOut(to, y, std::string_view(text_).substr(selectionEnd()));
    } else {
        surface.textOut(x, y, text_);
    }
    if (focused_ && caretShown_) {
        const int caretX = x + textWidth(caret_);
        const int height = drawer_ != nullptr ? drawer_->measure("", font_).height : box.height();
        surface.setPenColour(font_.colour);
        surface.moveTo(caretX, y + 1);
        surface.lineTo(caretX, y + std::min(height, box.height()) - 1);
    }
}

void EditBox::focusChanged(bool focused) {
    focused_ = focused;
    caretShown_ = true;
    if (focused) {
        // Taking the focus selects everything, so the first character typed replaces it.
        anchor_ = 0;
        caret_ = text_.size();
    } else {
        // Losing the focus drops the selection but leaves the caret where it stood.
        anchor_ = caret_;
    }
    keepCaretInView();
}

void EditBox::moveCaret(std::size_t position, bool extendSelection) {
    // The clamp lets callers ask for a place past the end, as the Right key does with caret_ + 1.
    caret_ = std::min(position, text_.size());
    if (!extendSelection) {
        anchor_ = caret_;
    }
    caretShown_ = true;
    keepCaretInView();
}

void EditBox::mouseDown(int x, int, ShiftState shift) {
    // The caret goes to the gap between characters nearest the pointer.
    const int wanted = x - (area().left + TextMargin) + scroll_;
    std::size_t best = 0;
    int bestDistance = std::abs(wanted);
    for (std::size_t i = 1; i <= text_.size(); ++i) {
        const int distance = std::abs(textWidth(i) - wanted);
        // A tie keeps the earlier gap: with gaps at 8 and 16, a press at 12 picks 8.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    moveCaret(best, shift.shift);
}

void EditBox::replaceSelection(std::string_view bytes) {
    const std::size_t start = selectionStart();
    text_.erase(start, selectionEnd() - start);
    // Room is counted after the erase, so the replaced bytes make space. In a full box of 10 with
    // 3 selected, 5 new bytes find room for 3 and the last 2 are dropped. The inner min keeps the
    // unsigned subtraction from wrapping.
    const std::size_t room = maxLength_ - std::min(maxLength_, text_.size());
    const auto inserted = bytes.substr(0, room);
    text_.insert(start, inserted);
    moveCaret(start + inserted.size(), false);
}

void EditBox::keyDown(int virtualKey, ShiftState shift) {
    const bool selecting = shift.shift;
    switch (virtualKey) {
    case vk::Backspace:
        if (selectionStart() == selectionEnd() && caret_ > 0) {
            // With nothing selected, the byte before the caret becomes the selection, and
            // replaceSelection removes it. At the start of the text nothing is selected and
            // nothing goes.
            anchor_ = caret_ - 1;
        }
        replaceSelection({});
        break;
    case VkDelete:
        if (selectionStart() == selectionEnd() && caret_ < text_.size()) {
            anchor_ = caret_ + 1;
        }
        replaceSelection({});
        break;
    case VkLeft:
        // Without Shift, an existing selection collapses to its left end instead of the caret
        // stepping one byte.
        if (!selecting && selectionStart() != selectionEnd()) {
            moveCaret(selectionStart(), false);
        } else {
            moveCaret(caret_ > 0 ? caret_ - 1 : 0, selecting);
        }
        break;
    case VkRight:
        if (!selecting && selectionStart() != selectionEnd()) {
            moveCaret(selectionEnd(), false);
        } else {
            moveCaret(caret_ + 1, selecting);
        }
        break;
    case VkHome:
        moveCaret(0, selecting);
        break;
    case VkEnd:
        moveCaret(text_.size(), selecting);
        break;
    case VkA:
        if (shift.ctrl) {
            anchor_ = 0;
            // Extending keeps the anchor just set to 0, so the whole text becomes selected.
            moveCaret(text_.size(), true);
        }
        break;
    default:
        break;
    }
}

void EditBox::textInput(std::string_view text) {
    std::string typable;
    for (const char byte : text) {
        if (isTypable(byte)) {
            typable += byte;
        }
    }
    // Input with no typable byte must not reach replaceSelection, which would delete the selection
    // and insert nothing.
    if (!typable.empty()) {
        replaceSelection(typable);
    }
}

void EditBox::setText(std::string_view text) {
    // Selects the old text and erases it separately, because textInput does nothing when no byte
    // is typable; such a text leaves the box empty.
    anchor_ = 0;
    caret_ = text_.size();
    replaceSelection({});
    textInput(text);
    if (focused_) {
        anchor_ = 0; // a focused box keeps its text selected, as taking the focus leaves it
    }
}

// Scrolls the text sideways just far enough that the caret stands inside the box.
void EditBox::keepCaretInView() {
    const int inner = area().width() - 2 * TextMargin;
    const int caretX = textWidth(caret_);
    // With 100 pixels inside and the caret at 130, an unscrolled text moves to scroll 30, which
    // puts the caret at the right edge.
    if (caretX - scroll_ > inner) {
        scroll_ = caretX - inner;
    } else if (caretX < scroll_) {
        scroll_ = caretX;
    }
    // After a deletion the old scroll may exceed what the shorter text needs. This pulls it back
    // so no gap opens at the right, and to 0 when the whole text fits.
    scroll_ = std::max(0, std::min(scroll_, std::max(0, textWidth(text_.size()) - inner)));
}

// ---- The layer ----

ControlLayer::ControlLayer(TextDrawer* drawer) : drawer_(drawer) {}

Control* ControlLayer::controlAt(int x, int y) const {
    // Searched from the last added, which lies on top; hidden controls let the point through to
    // those beneath.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->visible() && (*it)->contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

void ControlLayer::setFocus(Control* control) {
    // Without this return, pressing an already focused edit box would run its focusChanged again
    // and move the anchor to 0, so a Shift press would extend from the wrong place.
    if (control == focus_) {
        return;
    }
    if (focus_ != nullptr) {
        focus_->focusChanged(false);
    }
    focus_ = control;
    if (focus_ != nullptr) {
        focus_->focusChanged(true);
    }
}

void ControlLayer::setVisible(Control& control, bool visible) {
    control.visible_ = visible;
    if (!visible && focus_ == &control) {
        setFocus(nullptr);
    }
    // A hidden control must also let go of the press, or mouseMove would go on sending it the
    // pointer.
    if (!visible && pressed_ == &control) {
        pressed_ = nullptr;
    }
}

bool ControlLayer::mouseDown(int x, int y, ShiftState shift) {
    Control* target = controlAt(x, y);
    if (target == nullptr) {
        return false;
    }
    pressed_ = target;
    // Focus comes before the press: an edit box selects everything on taking the focus, and its
    // mouseDown then sets the caret and, without Shift, clears that selection.
    if (Control* taker = target->focusOnPointer(true)) {
        setFocus(taker);
    }
    target->mouseDown(x, y, shift);
    return true;
}

bool ControlLayer::mouseMove(int x, int y) {
    // A pressed control keeps receiving moves even when the pointer has left its area.
    Control* target = pressed_ != nullptr ? pressed_ : controlAt(x, y);
    if (target == nullptr) {
        return false;
    }
    if (Control* taker = target->focusOnPointer(false)) {
        setFocus(taker);
    }
    return true;
}

bool ControlLayer::mouseUp(int x, int y) {
    if (pressed_ != nullptr) {
        pressed_ = nullptr;
        return true;
    }
    return controlAt(x, y) != nullptr;
}

void ControlLayer::keyDown(int virtualKey, ShiftState shift) {
    if (focus_ != nullptr && focus_->visible()) {
        focus_->keyDown(virtualKey, shift);
    }
}

void ControlLayer::textInput(std::string_view text) {
    if (focus_ != nullptr && focus_->visible()) {
        focus_->textInput(text);
    }
}

Rect ControlLayer::paintIfMeeting(const Control& control, Rect area) {
    if (!control.visible()) {
        return {};
    }
    const Rect meet = intersection(control.area(), area);
    if (meet.width() <= 0) {
        return {};
    }
    // Made before any non-empty part is returned, which paintOver relies on when it dereferences
    // surface_.
    if (!surface_) {
        surface_ = std::make_unique<Canvas>();
        surface_->setTextDrawer(drawer_);
    }
    // The whole control is painted, not just the part that meets the area. The next control reuses
    // this surface, so paintOver hands it to copy before painting another.
    surface_->setClip(control.area());
    control.paint(*surface_);
    surface_->resetClip();
    return meet;
}

} // namespace plix
