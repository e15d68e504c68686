// The frame is redrawn every 20 ms; these measure the pieces of a frame at the start-up view.
#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/text.h"
#include "platform/window_image.h"
#include "render/cube.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>

namespace plix {
namespace {

struct Game {
    Game() : host(20513.4, 1772359200) {
        std::string error;
        text = TextEngine::create(error);
        if (!text) {
            std::cerr << error << '\n';
            std::exit(1);
        }
        app = std::make_unique<App>(host, text.get());
        host.attach(*app);
        app->formCreate();
        app->formPaint();
    }
    HeadlessHost host;
    std::unique_ptr<TextEngine> text;
    std::unique_ptr<App> app;
};

// The yardstick: one plain copy of the client area to the window.
void CopyClientArea(benchmark::State& state) {
    Canvas canvas;
    WindowImage window;
    for (auto _ : state) {
        window.copyFrom(canvas, Rect{0, 0, ClientWidth, ClientHeight});
        benchmark::DoNotOptimize(window.data());
    }
}
BENCHMARK(CopyClientArea);

void ComposeFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.app->formResize(); // composes the game frame
    }
}
BENCHMARK(ComposeFrame);

// The control bar, the clock strip and the cube in identification colours, and one pixel read.
void IdentificationPass(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.app->pickPixel(216, 216));
    }
}
BENCHMARK(IdentificationPass);

// A whole 20 ms tick with the pointer over the cube: the pick and the composed frame.
void HoverTickOverCube(benchmark::State& state) {
    Game game;
    game.app->mouseMove({}, 216, 216);
    game.app->timer2();
    for (auto _ : state) {
        game.app->timer2();
    }
}
BENCHMARK(HoverTickOverCube);

// A whole 20 ms tick with the pointer over the control bar: its zone tests and the composed frame.
void HoverTickOverBar(benchmark::State& state) {
    Game game;
    game.app->mouseMove({}, 5, 200);
    game.app->timer2(); // the first tick runs the bar's fade
    for (auto _ : state) {
        game.app->timer2();
    }
}
BENCHMARK(HoverTickOverBar);

// A click on an out button: the pick, five animation frames, the settling and the final frame.
void WholePress(benchmark::State& state) {
    Game game;
    const Puzzle dealt = game.app->puzzle();
    int button = -1;
    Point at;
    for (int b = 0; b < ButtonCount && button < 0; ++b) {
        const auto place = buttonPosition(b % 4);
        const auto projection =
            projectPoint(game.app->camera(), framePoint(faceFrame(b / 4), place.s1, place.s2));
        at = projection ? toWindow(*projection) : Point{};
        if (dealt.buttonState[b] == 0 &&
            game.app->pickPixel(at.x, at.y) == static_cast<Colour>(IdentificationBase + b)) {
            button = b;
        }
    }
    for (auto _ : state) {
        game.app->mouseDown(MouseButton::Left, {}, at.x, at.y);
        state.PauseTiming();
        game.app->mouseUp(MouseButton::Left, {}, at.x, at.y);
        game.app->puzzle() = dealt;
        state.ResumeTiming();
    }
}
BENCHMARK(WholePress);

} // namespace
} // namespace plix
