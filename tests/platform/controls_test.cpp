/*
 * Drives an edit box the way a window would: keys, typed text and mouse events go into a
 * ControlLayer, and the results are read back from the box. The layer hands keys and text to the
 * control with the focus, so the tests give the box the focus before they type. Taking the focus
 * selects the whole text, and the editing cases start from that selection. A text drawer with
 * characters five pixels wide turns positions into plain arithmetic, and painting is checked
 * through a WindowImage that has the layer as its overlay.
 */
#include "platform/controls/controls.h"
#include "platform/fixed_width_text.h"
#include "platform/host/window_image.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

using testing::FixedWidthText;

// Left, top, right and bottom: the box is 81 pixels wide and 26 high.
constexpr Rect BoxArea{100, 50, 181, 76};
constexpr int VkLeft = 37;
constexpr int VkRight = 39;
constexpr int VkHome = 36;
constexpr int VkEnd = 35;
constexpr int VkDelete = 46;
constexpr ShiftState Plain{};
// Ctrl is the first flag and shift the second; swapping them would turn the selecting cases into
// other key presses.
constexpr ShiftState WithShift{false, true};
constexpr ShiftState WithCtrl{true, false};

class EditBoxTest : public ::testing::Test {
protected:
    EditBoxTest() : layer(&text), box("Nev", BoxArea, Font{}, 10, "Anonymous", &text) {
        layer.add(box);
        layer.setVisible(box, true);
    }

    // Sends the presses through the layer, not straight to the box, so they arrive only while the
    // box has the focus.
    void keys(std::initializer_list<std::pair<int, ShiftState>> presses) {
        for (const auto& [key, shift] : presses) {
            layer.keyDown(key, shift);
        }
    }

    // Declared first because layer and box are both constructed with its address.
    FixedWidthText text{5, 10};
    ControlLayer layer;
    EditBox box;
};

TEST_F(EditBoxTest, TakingTheFocusSelectsAllSoTheFirstCharacterReplacesIt) {
    layer.setFocus(&box);
    EXPECT_EQ(box.selectionStart(), 0u);
    EXPECT_EQ(box.selectionEnd(), 9u);
    layer.textInput("\xD6");
    layer.textInput("d\xF6n");
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the d would become part of the escape.
    EXPECT_EQ(box.text(), "\xD6"
                          "d\xF6n");
    EXPECT_EQ(box.caret(), 4u);
}

struct EditCase {
    const char* what;
    std::vector<std::pair<int, ShiftState>> keys;
    const char* typed;
    const char* expected;
    std::size_t caret;
};

// Every case begins with all nine characters selected and the limit at ten. For "backspace
// inside", End puts the caret at 9, Left moves it to 8, and Backspace removes the u before it,
// leaving "Anonymos" with the caret at 7. For "the text holds at most ten", only the 1 of "12345"
// still fits.
TEST_F(EditBoxTest, EditingKeys) {
    const std::vector<EditCase> cases = {
        {"backspace clears the selection", {{vk::Backspace, Plain}}, "", "", 0},
        {"left ends the selection at its start", {{VkLeft, Plain}}, "X", "XAnonymous", 1},
        {"right ends it at its end", {{VkRight, Plain}}, "!", "Anonymous!", 10},
        {"the text holds at most ten", {{VkEnd, Plain}}, "12345", "Anonymous1", 10},
        {"home then delete", {{VkHome, Plain}, {VkDelete, Plain}}, "", "nonymous", 0},
        {"backspace inside",
         {{VkEnd, Plain}, {VkLeft, Plain}, {vk::Backspace, Plain}},
         "",
         "Anonymos",
         7},
        {"shift and arrows select",
         {{VkHome, Plain}, {VkRight, WithShift}, {VkRight, WithShift}},
         "\xD6",
         "\xD6onymous",
         1},
        {"ctrl a selects everything again", {{VkEnd, Plain}, {'A', WithCtrl}}, "Ed", "Ed", 2},
        {"shift home selects back to the start",
         {{VkEnd, Plain}, {VkLeft, Plain}, {VkHome, WithShift}},
         "",
         "Anonymous",
         0},
        {"control codes are refused", {{VkEnd, Plain}}, "\t\x01", "Anonymous", 9},
        {"delete at the end does nothing", {{VkEnd, Plain}, {VkDelete, Plain}}, "", "Anonymous", 9},
        {"backspace at the start does nothing",
         {{VkHome, Plain}, {vk::Backspace, Plain}},
         "",
         "Anonymous",
         0},
    };
    // A new box and layer for each case, so no text, caret or selection carries over from the case
    // before.
    for (const EditCase& test : cases) {
        EditBox fresh("Nev", BoxArea, Font{}, 10, "Anonymous", &text);
        ControlLayer own(&text);
        own.add(fresh);
        own.setVisible(fresh, true);
        own.setFocus(&fresh);
        for (const auto& [key, shift] : test.keys) {
            own.keyDown(key, shift);
        }
        // Cases that only press keys pass an empty string here, which must change neither the text
        // nor the caret, even with characters selected.
        own.textInput(test.typed);
        EXPECT_EQ(fresh.text(), test.expected) << test.what;
        EXPECT_EQ(fresh.caret(), test.caret) << test.what;
    }
}

TEST_F(EditBoxTest, AClickPlacesTheCaretAtTheNearestGap) {
    layer.setFocus(&box);
    // The text starts one pixel in; the gap after the third character is at 1 + 15.
    EXPECT_TRUE(layer.mouseDown(BoxArea.left + 1 + 14, BoxArea.top + 5, Plain));
    EXPECT_EQ(box.caret(), 3u);
    EXPECT_EQ(box.selectionStart(), box.selectionEnd());
    EXPECT_TRUE(layer.mouseUp(BoxArea.left + 14, BoxArea.top + 5));
}

TEST_F(EditBoxTest, HidingTheFocusedBoxDropsTheFocusAndShowingItAgainSelectsAll) {
    layer.setFocus(&box);
    // End drops the selection first, so the nine selected characters at the end can only come from
    // taking the focus again.
    keys({{VkEnd, Plain}});
    layer.setVisible(box, false);
    EXPECT_EQ(layer.focus(), nullptr);
    layer.textInput("lost");
    EXPECT_EQ(box.text(), "Anonymous");
    layer.setVisible(box, true);
    layer.setFocus(&box);
    EXPECT_EQ(box.selectionEnd() - box.selectionStart(), 9u);
}

TEST_F(EditBoxTest, PointerEventsGoToTheControlOnlyWhileItIsVisible) {
    EXPECT_TRUE(layer.mouseMove(BoxArea.left, BoxArea.top));
    EXPECT_FALSE(layer.mouseMove(BoxArea.right, BoxArea.top)); // right edge excluded
    layer.setVisible(box, false);
    EXPECT_FALSE(layer.mouseDown(BoxArea.left + 3, BoxArea.top + 3, Plain));
    EXPECT_EQ(layer.controlAt(BoxArea.left + 3, BoxArea.top + 3), nullptr);
}

TEST_F(EditBoxTest, PaintsOverTheWindowImageOnlyWhereItIsAndNeverIntoTheCanvas) {
    Canvas canvas;
    canvas.fill(packColour(0, 0, 200));
    WindowImage image;
    image.setOverlay(&layer);
    box.setTextColour(White);
    layer.setFocus(&box);
    image.copyFrom(canvas, Rect{0, 0, ClientWidth, ClientHeight});
    EXPECT_EQ(canvas.pixel(BoxArea.left + 1, BoxArea.top + 20), packColour(0, 0, 200));
    // Twenty rows down is below the ten-pixel text cell, so no letter or selection colour can be
    // here.
    EXPECT_EQ(image.pixel(BoxArea.left + 1, BoxArea.top + 20), Black); // the box's background
    EXPECT_EQ(image.pixel(BoxArea.left - 1, BoxArea.top), packColour(0, 0, 200));
    EXPECT_EQ(image.pixel(BoxArea.right, BoxArea.bottom - 1), packColour(0, 0, 200));
    // The whole text is selected: it shows inverted, letters black on the text colour.
    EXPECT_EQ(image.pixel(BoxArea.left + 2, BoxArea.top + 1), White);
    layer.setVisible(box, false);
    // Copying just the box's area is enough to bring the canvas back where the hidden box was.
    image.copyFrom(canvas, BoxArea);
    EXPECT_EQ(image.pixel(BoxArea.left + 1, BoxArea.top + 20), packColour(0, 0, 200));
}

TEST_F(EditBoxTest, TheCaretBlinksAndTypingShowsItAgain) {
    layer.setFocus(&box);
    keys({{VkEnd, Plain}});
    EXPECT_TRUE(box.caretShown());
    box.blinkCaret();
    EXPECT_FALSE(box.caretShown());
    layer.textInput("x");
    EXPECT_TRUE(box.caretShown());
}

} // namespace
} // namespace plix
