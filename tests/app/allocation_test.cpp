// The frame is redrawn every 20 ms: drawing it must not allocate.
#include "game_fixture.h"

#include <cstdlib>
#include <new>

// The replaced operators below pair malloc with free themselves; GCC, inlining them into code that
// calls new, takes the free for one that does not match its allocation.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
long allocationCount = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace plix {
namespace {

using Frames = testing::GameFixture;

TEST_F(Frames, HoverTicksAndFramesAllocateNothing) {
    app->mouseMove({}, 216, 216);
    host.waitMilliseconds(2020); // every glyph on screen so far is cached
    const long before = allocationCount;
    host.waitMilliseconds(400); // twenty hover ticks within one clock second
    app->resize();              // and one more composed frame
    EXPECT_EQ(allocationCount - before, 0);
}

TEST_F(Frames, PanelHoverTicksAllocateNothing) {
    struct Panel {
        const char* name;
        Point opener;
        Point hover;
        Point closer;
    };
    const Point winning = buttonPixel(arrangeWinningPress());
    for (const Panel& panel : {Panel{"win", winning, {216, 273}, {315, 117}},
                               Panel{"scores", {30, 400}, {216, 216}, {351, 81}},
                               Panel{"quit", {420, 8}, {160, 280}, {272, 280}}}) {
        click(panel.opener.x, panel.opener.y);
        ASSERT_NE(app->ui().screenState, Screen::Game) << panel.name;
        app->mouseMove({}, panel.hover.x, panel.hover.y);
        host.waitMilliseconds(1000); // the clock's second turns over and every glyph is cached
        const long before = allocationCount;
        host.waitMilliseconds(400);
        EXPECT_EQ(allocationCount - before, 0) << panel.name;
        click(panel.closer.x, panel.closer.y);
        ASSERT_EQ(app->ui().screenState, Screen::Game) << panel.name;
    }
}

TEST_F(Frames, TheSelectionAndHelpScreensRedrawnAtEveryTickAllocateNothing) {
    for (const Point open : {Point{30, 40}, Point{307, 206}}) { // the selection, then Beta's help
        app->mouseMove({}, open.x, open.y);
        host.waitMilliseconds(20);
        app->mouseDown(MouseButton::Left, {}, open.x, open.y);
        app->mouseUp(MouseButton::Left, {}, open.x, open.y);
        host.waitMilliseconds(2020); // every glyph and the picture are read by now
        const long before = allocationCount;
        host.waitMilliseconds(400);
        EXPECT_EQ(allocationCount - before, 0)
            << "screen " << reportedNumber(app->ui().screenState);
    }
    EXPECT_EQ(app->ui().screenState, Screen::Help);
}

} // namespace
} // namespace plix
