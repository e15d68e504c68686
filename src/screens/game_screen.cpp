#include "screens/game_screen.h"

#include "platform/layout.h"
#include "render/identification.h"
#include "screens/control_bar.h"

#include <algorithm>

namespace plix {
namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

// The octagon inside the control bar where cube buttons can be picked.
bool inCentralZone(float x, float y) {
    return G < x && x < W - 1 - G && G < y && y < H - 1 - G && x + y > 6 * G && y < x + 18 * G &&
           y > x - 18 * G && x + y < 42 * G;
}

// The control under the pointer in the control bar's zone, or nothing.
int barItemAt(float x, float y) {
    int item = hot::Nothing;
    if (x >= W - 1 - G && y <= G) {
        item = hot::CloseBox;
    }
    if (y <= x - 19 * G && y >= G && x <= W - 1 - G) {
        item = hot::NewGameCorner;
    }
    if (y <= 5 * G - x && y >= G && x >= G) {
        item = hot::GamesCorner;
    }
    if (y >= x + 19 * G && y <= H - 1 - G && x >= G) {
        item = hot::ScoresCorner;
    }
    if (y >= 43 * G - x && y <= H - 1 - G && x <= W - 1 - G) {
        item = hot::HelpCorner;
    }
    if (x <= G && y >= H - 1 - G) {
        item = hot::AboutBox;
    }
    return item;
}

Colour backgroundColour(const ColourScheme& scheme) {
    return deviceColour(scheme.background());
}

} // namespace

int pointerPixel(float position) {
    constexpr float Far = 1.0e6f;
    return truncateToInt(std::clamp(position, -Far, Far));
}

// ---- Pressing ----

void GameScreen::pressAt(const GameContext& ctx, GameActions& actions, int x, int y) {
    const int button = identifiedId(actions.pickPixel(x, y), backgroundColour(ctx.scheme));
    if (isButton(button)) {
        ctx.ui.hotItem = hot::Nothing;
        pressButton(ctx.puzzle, button, [&] {
            actions.composeFrame();
            ctx.host.paceAnimationFrame();
        });
    }
    actions.composeFrame();
}

void GameScreen::press(const GameContext& ctx, GameActions& actions, int x, int y) {
    // The cells along the bar's edges are open toward the outside in their tests; a press reported
    // off the window (a host's odd event) is on none of them, nor on the cube.
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return;
    }
    pressAt(ctx, actions, x, y);
    if (countPushed(ctx.puzzle) == 1) {
        ctx.host.playSound();
        actions.openPanel(screen::Win);
    }
    ctx.ui.hotItem = hot::Nothing;
    // Each control's test runs on the press position on its own; the regions do not overlap.
    const long long X = x;
    const long long Y = y;
    if (X >= W - G && Y <= G) {
        actions.openPanel(screen::Quit);
    }
    if (X <= G && Y >= H - G - 1) {
        actions.openPanel(screen::About);
    }
    if (Y <= X - 19 * G && Y >= G && X <= W - 1 - G) {
        actions.composeFrame();
        drawNewGameCorner(ChromeContext{ctx.canvas, ctx.scheme, ctx.ui, ctx.camera.arcSegments},
                          true);
        actions.forgetDrawnLooks();
        ctx.ui.hotItem = hot::Nothing;
        actions.dealOn();
    }
    if (Y >= 43 * G - X && Y <= H - 1 - G && X <= W - 1 - G) {
        ctx.input.helpGame = ctx.puzzle.currentGame;
        ctx.input.helpReturnState = screen::Game;
        actions.openPanel(screen::Help);
    }
    if (Y <= 5 * G - X && Y >= G && X >= G) {
        actions.openPanel(screen::GameSelection);
    }
    if (Y >= X + 19 * G && Y <= H - 1 - G && X >= G) {
        actions.openPanel(screen::HighScores);
    }
}

// ---- Turning ----

void GameScreen::mouseMove(const GameContext& ctx, GameActions& actions, ShiftState shift, int x,
                           int y) {
    const float dx = ctx.input.lastMouseX - static_cast<float>(x);
    const float dy = ctx.input.lastMouseY - static_cast<float>(y);
    if (shift.ctrl) {
        if (ctx.ui.hotItem != hot::Nothing) {
            ctx.ui.hotItem = hot::Nothing;
            actions.drawControlBar(false);
        }
        actions.setCursor(Cursor::Arrow);
        orbitCamera(ctx.camera, 0.01f * dx, 0.01f * dy);
        actions.cameraTurned();
    }
}

// ---- Hover ----

void GameScreen::hoverTick(const GameContext& ctx, GameActions& actions) {
    if (ctx.input.ctrlHeld) {
        return;
    }
    const float x = ctx.input.lastMouseX;
    const float y = ctx.input.lastMouseY;
    if (inCentralZone(x, y)) {
        if (ctx.ui.barFade == BarFadeLit) {
            fadeBar(ctx, actions, BarFadeLit, BarFadeDim);
        } else {
            pickHover(ctx, actions);
        }
    } else {
        barHover(ctx, actions, pointerPixel(x), pointerPixel(y));
    }
    if (ctx.ui.hotItem == hot::Nothing) {
        actions.setCursor(Cursor::Arrow);
    }
    actions.refreshFrame(actions.refreshControlBar());
}

void GameScreen::pickHover(const GameContext& ctx, GameActions& actions) {
    const int button = identifiedId(actions.pickPixelInCubeZone(pointerPixel(ctx.input.lastMouseX),
                                                                pointerPixel(ctx.input.lastMouseY)),
                                    backgroundColour(ctx.scheme));
    ctx.ui.hotItem = hot::Nothing;
    if (isButton(button) && ctx.puzzle.buttonState[button] == 0) {
        ctx.ui.hotItem = button;
        actions.setCursor(Cursor::Hand);
    }
}

void GameScreen::barHover(const GameContext& ctx, GameActions& actions, int x, int y) {
    ctx.ui.hotItem = barItemAt(static_cast<float>(x), static_cast<float>(y));
    if (ctx.ui.hotItem != hot::Nothing) {
        actions.setCursor(Cursor::Hand);
    }
    if (ctx.ui.barFade == BarFadeDim) {
        fadeBar(ctx, actions, BarFadeDim, BarFadeLit);
    }
}

// Moves the bar's fade in AnimationSteps presented frames, ending on `to`.
void GameScreen::fadeBar(const GameContext& ctx, GameActions& actions, float from, float to) {
    for (int k = 0; k < AnimationSteps; ++k) {
        ctx.ui.barFade = from + static_cast<float>(k) * (to - from) / AnimationSteps;
        actions.drawControlBar(false);
        actions.drawClock(true);
        actions.present();
        ctx.host.paceAnimationFrame();
    }
    ctx.ui.barFade = to;
}

} // namespace plix
