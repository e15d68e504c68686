// The frame is redrawn every 20 ms; these measure the pieces of a frame at the start-up view.
#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/text.h"
#include "platform/window_image.h"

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

} // namespace
} // namespace plix
