#include "screens/control_areas.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

namespace plix::test {
namespace {

// Whether (x, y) lies inside the convex outline or on its edges.
bool onOrInside(std::span<const Point> outline, long long x, long long y) {
    bool left = false;
    bool right = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i];
        const Point b = outline[(i + 1) % outline.size()];
        const long long cross = static_cast<long long>(b.x - a.x) * (y - a.y) -
                                static_cast<long long>(b.y - a.y) * (x - a.x);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

// Within the window, a control lights on its outline as drawn, edges included, moved right by
// `shift` columns; a press takes all of that but the columns the entry records.
void expectAreaIsTheOutline(const ControlArea& control, int shift) {
    const PixelArea press = control.press();
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            const bool lit = onOrInside(control.outline(), x - shift, y);
            ASSERT_EQ(control.hover.contains(x, y), lit) << x << "," << y;
            const bool hoverOnly = x < control.hover.left + control.hoverOnlyColumns;
            ASSERT_EQ(press.contains(x, y), lit && !hoverOnly) << x << "," << y;
        }
    }
}

TEST(ControlAreas, TheBarsAndTheQuitPanelsControlsAnswerOnTheirOutlines) {
    for (const ControlArea& control : BarControls) {
        SCOPED_TRACE(static_cast<int>(control.id));
        expectAreaIsTheOutline(control, 0);
    }
    for (const ControlArea& answer : QuitAnswers) {
        SCOPED_TRACE(static_cast<int>(answer.id));
        expectAreaIsTheOutline(answer, 0);
    }
}

TEST(ControlAreas, APanelsCloseCellAnswersOneColumnRightOfItsOutline) {
    for (const int inset : PanelInset) {
        SCOPED_TRACE(inset);
        expectAreaIsTheOutline(closeCell(inset), 1);
    }
}

TEST(ControlAreas, TheBarsCellsAnswerThePointerPastTheWindowsEdge) {
    EXPECT_EQ(barControlAt(ClientWidth + 100, 5), HotItem::CloseBox);
    EXPECT_EQ(barControlAt(1'000'000, -1'000'000), HotItem::CloseBox);
    EXPECT_EQ(barControlAt(-1'000'000, 1'000'000), HotItem::AboutBox);
    EXPECT_EQ(barControlAt(-5, 200), HotItem::Nothing);
}

} // namespace
} // namespace plix::test
