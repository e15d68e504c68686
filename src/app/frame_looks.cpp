/*
 * Takes snapshots of the state a picture or a hover tick depends on and compares them, so that
 * equal snapshots can stand for an unchanged result. The App methods copy the values out of the
 * live state, and the operators compare floats by their bits and the rest by value. A field added
 * to one of these records has to be filled in its App method and compared in its operator, or a
 * change in it goes unnoticed.
 */
#include "app/frame_looks.h"

#include "app/app.h"

#include <cstring>
#include <type_traits>

namespace plix {

namespace {

// Floats compare by their bits: a value that changed in any way counts as changed. The types
// compared so are floats and records of floats (and of whole pixels), with no padding between them.
template <typename T> bool sameBits(const T& a, const T& b) {
    // A size that is a multiple of a float's does not rule out padding, whose bytes could differ
    // between equal values; the two asserts below settle that for the larger records.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    // 0.0f and -0.0f count as different, which costs at most a needless redraw. A NaN equals its
    // own copy, where == would report a change each time.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// A member added to Camera stops the build here until the count is brought up to date.
static_assert(sizeof(Camera) == 26 * sizeof(float) + sizeof(Point)); // no padding
static_assert(sizeof(ColourScheme) == SchemeRecordCount * 4 * sizeof(float));

} // namespace

bool operator==(const BarLook& a, const BarLook& b) {
    return a.screenState == b.screenState && a.hotItem == b.hotItem &&
           sameBits(a.barFade, b.barFade) && a.newGamePressed == b.newGamePressed &&
           sameBits(a.scheme, b.scheme);
}

bool operator==(const FrameLook& a, const FrameLook& b) {
    return sameBits(a.camera, b.camera) && sameBits(a.buttonHeight, b.buttonHeight) &&
           a.buttonState == b.buttonState && a.signOfButton == b.signOfButton &&
           a.currentGame == b.currentGame && a.hotButton == b.hotButton &&
           a.highlightButton == b.highlightButton && a.hintButton == b.hintButton &&
           sameBits(a.scheme, b.scheme);
}

bool operator==(const BackdropLook& a, const BackdropLook& b) {
    return a.currentGame == b.currentGame && a.dealStart == b.dealStart &&
           a.gameScreen == b.gameScreen && sameBits(a.barFade, b.barFade) &&
           sameBits(a.scheme, b.scheme);
}

// Focus is compared by address, and changes in what the controls show are seen through
// controlsRevision alone.
bool operator==(const TickInputs& a, const TickInputs& b) {
    return sameBits(a.pointerX, b.pointerX) && sameBits(a.pointerY, b.pointerY) &&
           a.ctrlHeld == b.ctrlHeld && a.rightDragging == b.rightDragging &&
           a.hotItem == b.hotItem && a.highlightButton == b.highlightButton &&
           a.hintButton == b.hintButton && sameBits(a.barFade, b.barFade) &&
           a.screenState == b.screenState && a.helpGame == b.helpGame &&
           a.currentGame == b.currentGame && a.cursor == b.cursor &&
           a.buttonState == b.buttonState && sameBits(a.buttonHeight, b.buttonHeight) &&
           sameBits(a.camera, b.camera) && sameBits(a.scheme, b.scheme) &&
           a.visibleControls == b.visibleControls && a.focus == b.focus &&
           a.controlsRevision == b.controlsRevision;
}

// Relies on the bar's items standing together in HotItem, from CloseBox to AboutBox. Moving the
// pointer between two cube buttons gives Nothing both times, so the bar's look stays equal.
BarLook App::barLook(bool newGamePressed) const {
    // Only the bar's own controls light up in it.
    const HotItem hot = ui_.hotItem >= HotItem::CloseBox && ui_.hotItem <= HotItem::AboutBox
                            ? ui_.hotItem
                            : HotItem::Nothing;
    return BarLook{ui_.screenState, hot, ui_.barFade, newGamePressed, scheme_};
}

// The values are matched to fields by position, and the three button numbers near the end are all
// ints, so swapping them would still compile.
FrameLook App::frameLook() const {
    return FrameLook{camera_,
                     buttonHeights_,
                     puzzle_.buttonState,
                     puzzle_.signOfButton,
                     puzzle_.currentGame,
                     buttonOf(ui_.hotItem),
                     ui_.highlightButton,
                     ui_.hintButton,
                     scheme_};
}

// The screen is reduced to whether it is the game, so two different panels give the same value
// here.
BackdropLook App::backdropLook() const {
    return BackdropLook{puzzle_.currentGame, gameScreen_.history().dealStart(),
                        ui_.screenState == Screen::Game, ui_.barFade, scheme_};
}

TickInputs App::tickInputs() {
    TickInputs inputs;
    inputs.pointerX = input_.lastMouseX;
    inputs.pointerY = input_.lastMouseY;
    inputs.ctrlHeld = input_.ctrlHeld;
    inputs.rightDragging = input_.rightDragging;
    inputs.hotItem = ui_.hotItem;
    inputs.highlightButton = ui_.highlightButton;
    inputs.hintButton = ui_.hintButton;
    inputs.barFade = ui_.barFade;
    inputs.screenState = ui_.screenState;
    inputs.helpGame = input_.helpGame;
    inputs.currentGame = puzzle_.currentGame;
    inputs.cursor = cursor_;
    inputs.buttonState = puzzle_.buttonState;
    inputs.buttonHeight = buttonHeights_;
    inputs.camera = camera_;
    inputs.scheme = scheme_;
    const auto& controls = controls_.layer.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Bit i stands for control i, so controls 0 and 3 visible give 9. The order of the layer
        // must stay fixed between ticks, and the 32-bit mask has room for indices 0 to 31.
        inputs.visibleControls |= controls[i]->visible() ? 1u << i : 0u;
    }
    inputs.focus = controls_.layer.focus();
    inputs.controlsRevision = controlsRevision_;
    return inputs;
}

} // namespace plix
