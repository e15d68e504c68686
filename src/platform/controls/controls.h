#pragma once

#include "platform/controls/form_events.h"
#include "platform/drawing/canvas.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

enum class Cursor { Arrow, Hand, IBeam };

// A child window of the form: a rectangle drawn over the presented picture, never into the game's
// canvas, so identification passes never see it. The game shows and hides it; while it is visible,
// pointer events over it are its own.
class Control {
public:
    Control(std::string_view name, Rect area) : name_(name), area_(area) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    std::string_view name() const { return name_; }
    Rect area() const { return area_; }
    bool visible() const { return visible_; }
    bool contains(int x, int y) const {
        return x >= area_.left && x < area_.right && y >= area_.top && y < area_.bottom;
    }

    // Paints every pixel of the control's area; the surface's clip is the area.
    virtual void paint(Canvas& surface) const = 0;
    virtual Cursor cursor() const { return Cursor::Arrow; }
    // The control that takes the input focus when the pointer presses or moves over this one, or
    // null to leave the focus where it is.
    virtual Control* focusOnPointer(bool pressed) {
        (void)pressed;
        return nullptr;
    }
    virtual void focusChanged(bool focused) { (void)focused; }

    // Pointer input in client pixels; keys and text arrive while the control has the focus.
    virtual void mouseDown(int x, int y, ShiftState shift) { (void)x, (void)y, (void)shift; }
    virtual void keyDown(int virtualKey, ShiftState shift) { (void)virtualKey, (void)shift; }
    virtual void textInput(std::string_view text) { (void)text; }

private:
    friend class ControlLayer; // shows and hides controls, moving the focus off a hidden one

    std::string name_;
    Rect area_;
    bool visible_ = false;
};

// A plain area that can hold the focus and shows nothing of its own (a scroll box's frame).
class Panel : public Control {
public:
    Panel(std::string_view name, Rect area, Colour background)
        : Control(name, area), background_(background) {}
    void paint(Canvas& surface) const override;
    Control* focusOnPointer(bool) override { return this; }

private:
    Colour background_;
};

// A single-line edit box: a caret that blinks, a selection, typing that inserts at the caret, the
// usual editing keys. Texts are Windows-1250 bytes.
class EditBox final : public Control {
public:
    EditBox(std::string_view name, Rect area, Font font, std::size_t maxLength,
            std::string_view text, TextDrawer* drawer);

    const std::string& text() const { return text_; }
    // Replaces the text as typing would take it: its typable characters, up to the box's length.
    void setText(std::string_view text);
    std::size_t caret() const { return caret_; }
    // The selected bytes are [selectionStart, selectionEnd).
    std::size_t selectionStart() const { return std::min(anchor_, caret_); }
    std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
    bool focused() const { return focused_; }
    void setTextColour(Colour colour) { font_.colour = colour; }
    Colour textColour() const { return font_.colour; }

    // Flips the caret between shown and hidden; typing shows it again at once.
    void blinkCaret() { caretShown_ = !caretShown_; }
    bool caretShown() const { return caretShown_; }

    void paint(Canvas& surface) const override;
    Cursor cursor() const override { return Cursor::IBeam; }
    Control* focusOnPointer(bool pressed) override { return pressed ? this : nullptr; }
    void focusChanged(bool focused) override;
    void mouseDown(int x, int y, ShiftState shift) override;
    void keyDown(int virtualKey, ShiftState shift) override;
    void textInput(std::string_view text) override;

    static constexpr int TextMargin = 1; // pixels between the area's left edge and the text

private:
    void moveCaret(std::size_t position, bool extendSelection);
    void replaceSelection(std::string_view bytes);
    int textWidth(std::size_t count) const;
    void keepCaretInView();

    Font font_;
    std::size_t maxLength_;
    std::string text_;
    TextDrawer* drawer_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0; // the other end of the selection
    int scroll_ = 0;         // pixels of text scrolled out at the left
    bool focused_ = false;
    bool caretShown_ = true;
};

// The form's controls in the order they lie over each other (the last added on top), with the
// input focus and the routing of pointer events.
class ControlLayer {
public:
    explicit ControlLayer(TextDrawer* drawer);

    void add(Control& control) { controls_.push_back(&control); }

    // The topmost visible control under the point, or null.
    Control* controlAt(int x, int y) const;
    Control* focus() const { return focus_; }
    void setFocus(Control* control);
    // Hiding the focused control leaves the form with the focus, as a hidden window cannot keep it.
    void setVisible(Control& control, bool visible);

    // Each returns true when a control took the event, so the form does not see it. A control that
    // took a press also takes its release.
    bool mouseDown(int x, int y, ShiftState shift);
    bool mouseMove(int x, int y);
    bool mouseUp(int x, int y);
    // Keys and text go to the focused control while it is visible.
    void keyDown(int virtualKey, ShiftState shift);
    void textInput(std::string_view text);

    // Paints each visible control that meets `area` and hands `copy` the painted surface with the
    // part of the control inside the area, for the window to show over its picture.
    template <typename Copy> void paintOver(Rect area, Copy&& copy) {
        for (const Control* control : controls_) {
            if (const Rect part = paintIfMeeting(*control, area); part.width() > 0) {
                copy(static_cast<const Canvas&>(*surface_), part);
            }
        }
    }

    const std::vector<Control*>& controls() const { return controls_; }

private:
    // Paints the control into the surface when it is visible and meets the area; returns the part
    // of it inside the area, empty when it was not painted.
    Rect paintIfMeeting(const Control& control, Rect area);

    std::vector<Control*> controls_;
    Control* focus_ = nullptr;
    Control* pressed_ = nullptr;
    TextDrawer* drawer_;
    // Where the controls are painted before the window shows them; made when first needed, as most
    // games never show a control.
    std::unique_ptr<Canvas> surface_;
};

} // namespace plix
