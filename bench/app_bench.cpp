// The frame is redrawn every 20 ms; these measure the pieces of a frame at the start-up view.
#include "app/app.h"
#include "platform/headless/headless_host.h"
#include "platform/host/window_image.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/text/text_engine.h"
#include "render/cube.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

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
        app->activate();
        app->repaint();
        finishAnimation(*app);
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
        game.app->resize(); // composes the game frame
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

// Where an out button shows at the start-up view, or nothing; `after` skips the buttons up to it.
std::optional<std::pair<int, Point>> visibleOutButton(Game& game, int after = -1) {
    const Puzzle& dealt = game.app->puzzle();
    for (int b = after + 1; b < ButtonCount; ++b) {
        const auto place = buttonPosition(b % 4);
        const auto projection =
            projectPoint(game.app->camera(), framePoint(faceFrame(b / 4), place.s1, place.s2));
        const Point at = projection ? toWindow(game.app->camera(), *projection) : Point{};
        if (dealt.buttonState[b] == 0 &&
            game.app->pickPixel(at.x, at.y) == static_cast<Colour>(IdentificationBase + b)) {
            return std::pair{b, at};
        }
    }
    return std::nullopt;
}

// A tick that finds everything as the last one left it is skipped, so the pointer moves by a pixel
// before every measured tick: each one runs in full.
void tickWithPointerAt(Game& game, Point at, int& step) {
    game.app->mouseMove({}, at.x + (step++ & 1), at.y);
    game.app->hoverTick();
}

// A whole 20 ms tick with the pointer over the cube: the pick and the composed frame. The pointer
// goes from one out button to another, so every tick lights another button and composes anew.
void HoverTickOverCube(benchmark::State& state) {
    Game game;
    const auto first = visibleOutButton(game).value();
    const auto second = visibleOutButton(game, first.first).value();
    int step = 0;
    for (auto _ : state) {
        const Point at = (step++ & 1) != 0 ? first.second : second.second;
        game.app->mouseMove({}, at.x, at.y);
        game.app->hoverTick();
    }
}

// The pointer moves over the cube and the same button stays lit: the pick runs, and the frame is
// already in the window.
void HoverTickPointerMovesOverAButton(benchmark::State& state) {
    Game game;
    const Point at = visibleOutButton(game).value().second;
    int step = 0;
    tickWithPointerAt(game, at, step);
    for (auto _ : state) {
        tickWithPointerAt(game, at, step);
    }
}
BENCHMARK(HoverTickPointerMovesOverAButton);
BENCHMARK(HoverTickOverCube);

// A whole 20 ms tick with the pointer over the control bar: its zone tests and the composed frame.
// The pointer goes from one corner control to another, so every tick lights another control.
void HoverTickOverBar(benchmark::State& state) {
    Game game;
    int step = 0;
    tickWithPointerAt(game, {5, 200}, step); // the first tick runs the bar's fade
    for (auto _ : state) {
        const Point at = (step++ & 1) != 0 ? Point{30, 30} : Point{400, 30};
        game.app->mouseMove({}, at.x, at.y);
        game.app->hoverTick();
    }
}
BENCHMARK(HoverTickOverBar);

// One step of turning the cube with Ctrl held: the pointer moves on by a pixel, the camera turns
// and the frame is composed at the end of the event batch. The camera differs in every frame.
void CtrlTurn(benchmark::State& state) {
    Game game;
    const ShiftState ctrl{.ctrl = true};
    game.app->keyDown(vk::Control, ctrl);
    int step = 0;
    for (auto _ : state) {
        game.app->mouseMove(ctrl, 200 + step++ % 64, 216);
        game.app->batchEnd();
    }
}
BENCHMARK(CtrlTurn);

// A click on an out button: the pick, five animation frames, the settling and the final frame.
void WholePress(benchmark::State& state) {
    Game game;
    const Puzzle dealt = game.app->puzzle();
    const ButtonHeights dealtHeights = game.app->buttonHeights();
    const auto [button, at] = visibleOutButton(game).value();
    for (auto _ : state) {
        game.app->mouseDown(MouseButton::Left, {}, at.x, at.y);
        finishAnimation(*game.app);
        state.PauseTiming();
        game.app->mouseUp(MouseButton::Left, {}, at.x, at.y);
        game.app->puzzle() = dealt;
        game.app->buttonHeights() = dealtHeights;
        state.ResumeTiming();
    }
}
BENCHMARK(WholePress);

// Opens a panel screen: a click on its control, or for the win screen a press that solves a deal
// arranged one press from solved.
void openPanel(Game& game, Screen screen) {
    if (screen == Screen::Win) {
        const auto [button, at] = visibleOutButton(game).value();
        Puzzle& puzzle = game.app->puzzle();
        puzzle.buttonState.fill(0);
        const int partner = puzzle.buttonLink[button].l[3];
        puzzle.buttonState[partner] = 1;
        settleHeights(game.app->buttonHeights(), puzzle);
        game.app->mouseDown(MouseButton::Left, {}, at.x, at.y);
    } else if (screen == Screen::Quit) {
        game.app->mouseDown(MouseButton::Left, {}, 420, 8);
    } else if (screen == Screen::HighScores) {
        game.app->mouseDown(MouseButton::Left, {}, 30, 400);
    }
    finishAnimation(*game.app);
    game.app->mouseUp(MouseButton::Left, {}, 0, 0);
}

// A whole 20 ms tick of a panel screen with the pointer on its busiest element: the hover tests,
// the identification pass where the screen has one, and the redrawn, presented panel.
void PanelHoverTick(benchmark::State& state) {
    Game game;
    const auto screen = static_cast<Screen>(state.range(0)); // named by its state-line number
    openPanel(game, screen);
    if (game.app->ui().screenState != screen) {
        state.SkipWithError("the panel did not open");
        return;
    }
    const Point pointer = screen == Screen::Quit ? Point{160, 280} : Point{216, 273};
    int step = 0;
    tickWithPointerAt(game, pointer, step);
    for (auto _ : state) {
        tickWithPointerAt(game, pointer, step);
    }
}
BENCHMARK(PanelHoverTick)
    ->ArgName("screen")
    ->Arg(reportedNumber(Screen::Quit))
    ->Arg(reportedNumber(Screen::HighScores))
    ->Arg(reportedNumber(Screen::Win));

// What the par adds to a scripted run: the game started and its first state line, which waits for
// the deal's par.
void StartAndFirstState(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        benchmark::DoNotOptimize(game.app->stateJson());
    }
}
BENCHMARK(StartAndFirstState)->Unit(benchmark::kMillisecond);

// The hint key through the form, from the position after one press: the search from there and the
// frame that shows the hinted button. Between the keys an undo and a redo forget the hint.
void HintKey(benchmark::State& state) {
    Game game;
    game.app->keyDown(vk::Tab, {});
    game.app->keyDown(vk::Enter, {});
    finishAnimation(*game.app);
    constexpr ShiftState Ctrl{true, false};
    for (auto _ : state) {
        state.PauseTiming();
        game.app->keyDown('Z', Ctrl);
        game.app->keyDown('Y', Ctrl);
        finishAnimation(*game.app);
        state.ResumeTiming();
        game.app->keyDown('H', {});
    }
    if (game.app->ui().hintButton < 0) {
        state.SkipWithError("no hint shown");
    }
}
BENCHMARK(HintKey)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plix
