// The frame is redrawn every 20 ms: drawing it must not allocate.
#include "game_fixture.h"

#include <cstdlib>
#include <new>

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
    app->formResize();          // and one more composed frame
    EXPECT_EQ(allocationCount - before, 0);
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
        EXPECT_EQ(allocationCount - before, 0) << "screen " << app->ui().screenState;
    }
    EXPECT_EQ(app->ui().screenState, screen::Help);
}

} // namespace
} // namespace plix
