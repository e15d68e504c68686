#include "screens/finger_reach.h"
#include "screens/layout.h"

#include <gtest/gtest.h>

namespace plix::test {
namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

// A finger's reach of 13 picture pixels: 12 CSS pixels on a phone that shows the picture 390
// pixels wide. The bar's corner cells (18 pixels) are small beside that, its corner triangles not.
constexpr int Reach = 13;

TEST(FingerReach, AFingerBesideASmallControlActsOnItWhenNoOtherIsNearer) {
    struct Case {
        const char* what;
        Point at;
        Point expected;
    };
    const Case cases[] = {
        {"on the quit cell", {W - 9, 9}, {W - 9, 9}},
        {"in the ring left of the quit cell", {W - G - 10, 5}, {W - G, 5}},
        {"in the ring right of the about cell", {G + 6, H - 5}, {G, H - 5}},
        {"in the ring, too far from the quit cell", {W - G - 20, 5}, {W - G - 20, 5}},
        {"nearer to the new-game corner, which is large", {W - G - 12, 12}, {W - G - 12, 12}},
        {"on the cube's ground, far from every control", {216, 216}, {216, 216}},
    };
    for (const Case& each : cases) {
        const Point target = fingerTarget(BarControls, each.at, Reach);
        EXPECT_EQ(target, each.expected) << each.what;
    }
}

TEST(FingerReach, AFingerEquallyNearTwoSmallControlsActsOnNeither) {
    // Two cells side by side with a gap of three pixels: the middle column is as near to both.
    const ControlArea left{.id = HotItem::NewGameCorner,
                           .shape = {{{0, 0}, {9, 0}, {9, 9}, {0, 9}}},
                           .corners = 4,
                           .hover = {0, 0, 9, 9},
                           .hoverOnlyColumns = 0,
                           .action = ControlAction::OpenAbout};
    ControlArea right = left;
    right.id = HotItem::GamesCorner;
    right.hover = {13, 0, 22, 9};
    right.shape = {{{13, 0}, {22, 0}, {22, 9}, {13, 9}}};
    const ControlArea both[] = {left, right};
    EXPECT_EQ(fingerTarget(both, {11, 5}, Reach), (Point{11, 5}));
    EXPECT_EQ(fingerTarget(both, {10, 5}, Reach), (Point{9, 5}));
    EXPECT_EQ(fingerTarget(both, {10, 5}, 0), (Point{10, 5})) << "no reach";
}

} // namespace
} // namespace plix::test
