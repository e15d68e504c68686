#include "app/app.h"

#include "engine/vec4.h"
#include "platform/layout.h"
#include "render/cube.h"
#include "screens/control_bar.h"

#include <cstdio>

namespace plix {
namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr Rect ClientArea{0, 0, W, H};
constexpr Rect ClockStrip{6 * G, H - G - 30, W - 6 * G, H - G - 1};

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

App::App(Host& host, TextDrawer* text) : host_(host) {
    canvas_.setTextDrawer(text);
}

// ---- The form ----

void App::formCreate() {
    if (!startupPending_) {
        return;
    }
    clock_.reset(host_.localTime());
    startupPending_ = false; // a failure below is not retried on the next activation
    initSettings();
    blendScheme(scheme_, puzzle_.currentGame, puzzle_.currentGame, 0.0f);
    drawControlBar(false);
    composeFrame();
    drawClock(true);
}

void App::formPaint() {
    if (firstPaintPending_) {
        firstPaintPending_ = false;
        switchTransition();
    }
}

void App::formResize() {
    composeFrame();
}

void App::formClose() {
    // The window never closes this way; only the quit screen's yes ends the program.
}

void App::initSettings() {
    canvas_.setBrushColour(Black);
    canvas_.setPenColour(Black);
    canvas_.rectangle(0, 0, W, H);
    cellMask_ = startFaceCellMask();
    camera_.scale = 12.0f;
    camera_.arcSegments = 6.0f;
    resetCamera(camera_);
    updateCameraBasis(camera_);
    dealNewGame(true);
    orbitCamera(camera_, 1.0f, 0.0f);
    orbitCamera(camera_, 0.0f, -0.45f);
}

void App::dealNewGame(bool resetHeights) {
    clock_.reset(host_.localTime());
    newGame(puzzle_, resetHeights, host_.calendarSeconds());
}

void App::present() {
    host_.present(canvas_, ClientArea);
}

void App::setCursor(Cursor cursor) {
    cursor_ = cursor;
    host_.setCursor(cursor);
}

// ---- Frames ----

void App::drawCube() {
    SceneContext scene{canvas_, camera_, scheme_, ui_, puzzle_, cellMask_};
    plix::drawCube(scene);
}

void App::drawControlBar(bool newGamePressed) {
    ChromeContext chrome{canvas_, scheme_, ui_, camera_.arcSegments};
    plix::drawControlBar(chrome, newGamePressed);
}

void App::composeFrame() {
    const Colour background = backgroundColour(scheme_);
    canvas_.setPenColour(background);
    canvas_.setBrushColour(background);
    constexpr int M = FrameMargin;
    canvas_.rectangle(M, M + 3 * G, W - M, H - M - 3 * G);
    canvas_.rectangle(M + 3 * G, M, W - M - 3 * G, M + 3 * G);
    canvas_.rectangle(M + 3 * G, H - M - 3 * G, W - M - 3 * G, H - M);
    drawCube();
    present();
    drawClock(true);
}

void App::switchTransition() {
    for (int k = 0; k < AnimationSteps; ++k) {
        const float b = static_cast<float>(k) / AnimationSteps;
        transitionHeights(puzzle_, b);
        blendScheme(scheme_, puzzle_.previousGame, puzzle_.currentGame, b);
        drawControlBar(true);
        composeFrame();
        host_.paceAnimationFrame();
    }
    settleHeights(puzzle_);
    blendScheme(scheme_, puzzle_.currentGame, puzzle_.currentGame, 0.0f);
    drawControlBar(true);
    composeFrame();
    puzzle_.previousGame = puzzle_.currentGame;
}

// ---- The clock ----

void App::drawClock(bool force) {
    const bool changed = clock_.update(host_.localTime(), ui_.screenState != screen::Game);
    const Colour background = backgroundColour(scheme_);
    if (ui_.pickMode) {
        canvas_.setPenColour(background);
        canvas_.setBrushColour(background);
        canvas_.rectangle(ClockStrip.left, ClockStrip.top, ClockStrip.right, ClockStrip.bottom);
        return;
    }
    if (!changed && !force) {
        return;
    }
    Vec4 ink = scheme_.faceColour();
    if (ui_.screenState != screen::Game) {
        ink = lerp(ink, scheme_.background(), ui_.barFade);
    }
    // Clearing the strip first keeps a narrower reading from leaving the edge of a wider one.
    canvas_.setPenColour(background);
    canvas_.setBrushColour(background);
    canvas_.rectangle(ClockStrip.left, ClockStrip.top, ClockStrip.right, ClockStrip.bottom);
    canvas_.setFont("Garamond", 15, deviceColour(ink));
    const ClockText text = clock_.elapsedText();
    canvas_.textOut(W / 2 - 20, H - 45, std::string_view(text.data(), 5));
    host_.present(canvas_, ClockStrip);
    clock_.markShown();
}

void App::timer1() {
    if (host_.localTime() != clock_.clockShown()) {
        drawClock(false);
    }
}

// ---- Pressing a button ----

// Only the pixel under the pointer is read, so the identification image is drawn through a
// one-pixel clip and that pixel is put back afterwards: the picture is left exactly as it was.
Colour App::pickPixel(int x, int y) {
    const Colour shown = canvas_.pixel(x, y);
    canvas_.setClip(Rect{x, y, x + 1, y + 1});
    ui_.pickMode = true;
    drawControlBar(false);
    drawClock(true);
    drawCube();
    const Colour value = canvas_.pixel(x, y);
    ui_.pickMode = false;
    canvas_.resetClip();
    canvas_.setPixel(x, y, shown);
    return value;
}

void App::pressAt(int x, int y) {
    const Colour value = pickPixel(x, y);
    const int button = static_cast<int>(value) - IdentificationBase;
    if (value != backgroundColour(scheme_) && isButton(button)) {
        ui_.hotItem = hot::Nothing;
        pressButton(puzzle_, button, [this] {
            composeFrame();
            host_.paceAnimationFrame();
        });
    }
    composeFrame();
}

// ---- Input ----

void App::mouseDown(MouseButton button, ShiftState, int x, int y) {
    if (button == MouseButton::Middle) {
        return;
    }
    input_.lastMouseX = static_cast<float>(x);
    input_.lastMouseY = static_cast<float>(y);
    if (button != MouseButton::Left) {
        return;
    }
    if (ui_.screenState != screen::Game || !input_.clickArmed) {
        return;
    }
    pressAt(x, y);
    if (countPushed(puzzle_) == 1) {
        ui_.screenState = screen::Win;
    }
    ui_.hotItem = hot::Nothing;
    if (y <= x - 19 * G && y >= G && x <= W - 1 - G) {
        composeFrame();
        ChromeContext chrome{canvas_, scheme_, ui_, camera_.arcSegments};
        drawNewGameCorner(chrome, true);
        ui_.hotItem = hot::Nothing;
        dealNewGame(false);
        switchTransition();
        drawControlBar(false);
        composeFrame();
    }
}

void App::mouseUp(MouseButton, ShiftState, int, int) {
    input_.clickArmed = true;
}

void App::mouseMove(ShiftState shift, int x, int y) {
    const float dx = input_.lastMouseX - static_cast<float>(x);
    const float dy = input_.lastMouseY - static_cast<float>(y);
    if (ui_.screenState == screen::Game && shift.ctrl) {
        if (ui_.hotItem != hot::Nothing) {
            ui_.hotItem = hot::Nothing;
            drawControlBar(false);
        }
        setCursor(Cursor::Arrow);
        orbitCamera(camera_, 0.01f * dx, 0.01f * dy);
        composeFrame();
    }
    input_.lastMouseX = static_cast<float>(x);
    input_.lastMouseY = static_cast<float>(y);
}

void App::keyDown(int virtualKey, ShiftState shift) {
    input_.keyBuffer += std::to_string(virtualKey);
    if (shift.ctrl) {
        setCursor(Cursor::Arrow);
        input_.ctrlHeld = true;
        input_.keyBuffer.clear();
    } else {
        input_.ctrlHeld = false;
    }
}

void App::keyUp(int, ShiftState shift) {
    if (shift.ctrl) {
        setCursor(Cursor::Arrow);
        input_.ctrlHeld = true;
    } else {
        input_.ctrlHeld = false;
    }
}

void App::textInput(std::string_view) {}

// ---- Hover ----

void App::timer2() {
    if (ui_.screenState == screen::Game) {
        hoverTick();
    }
}

void App::hoverTick() {
    if (input_.ctrlHeld) {
        return;
    }
    const float x = input_.lastMouseX;
    const float y = input_.lastMouseY;
    if (inCentralZone(x, y)) {
        if (ui_.barFade == BarFadeLit) {
            fadeBar(BarFadeLit, BarFadeDim);
        } else {
            pickHover();
        }
    } else {
        barHover(static_cast<int>(x), static_cast<int>(y));
    }
    if (ui_.hotItem == hot::Nothing) {
        setCursor(Cursor::Arrow);
    }
    drawControlBar(false);
    composeFrame();
}

void App::pickHover() {
    const Colour value =
        pickPixel(static_cast<int>(input_.lastMouseX), static_cast<int>(input_.lastMouseY));
    const int button = static_cast<int>(value) - IdentificationBase;
    ui_.hotItem = hot::Nothing;
    if (value != backgroundColour(scheme_) && isButton(button) &&
        puzzle_.buttonState[button] == 0) {
        ui_.hotItem = button;
        setCursor(Cursor::Hand);
    }
}

void App::barHover(int x, int y) {
    ui_.hotItem = barItemAt(static_cast<float>(x), static_cast<float>(y));
    if (ui_.hotItem != hot::Nothing) {
        setCursor(Cursor::Hand);
    }
    if (ui_.barFade == BarFadeDim) {
        fadeBar(BarFadeDim, BarFadeLit);
    }
}

// Moves the bar's fade in AnimationSteps presented frames, ending on `to`.
void App::fadeBar(float from, float to) {
    for (int k = 0; k < AnimationSteps; ++k) {
        ui_.barFade = from + static_cast<float>(k) * (to - from) / AnimationSteps;
        drawControlBar(false);
        drawClock(true);
        present();
        host_.paceAnimationFrame();
    }
    ui_.barFade = to;
}

// ---- Scripted runs ----

std::string App::stateJson() const {
    std::string json = "{\"screen\":" + std::to_string(ui_.screenState);
    json += ",\"hot\":" + std::to_string(ui_.hotItem);
    json += ",\"game\":" + std::to_string(puzzle_.currentGame);
    json += ",\"buttons\":\"";
    for (const auto state : puzzle_.buttonState) {
        json += state != 0 ? '1' : '0';
    }
    json += "\",\"heights\":[";
    char number[96];
    for (int b = 0; b < ButtonCount; ++b) {
        std::snprintf(number, sizeof number, "%s%g", b == 0 ? "" : ",",
                      static_cast<double>(puzzle_.buttonHeight[b]));
        json += number;
    }
    const ClockText elapsed = clock_.elapsedText();
    json += "],\"elapsed\":\"" + std::string(elapsed.data(), 5) + "\"";
    std::snprintf(number, sizeof number, "%g", static_cast<double>(ui_.barFade));
    json += ",\"bar_fade\":" + std::string(number);
    std::snprintf(number, sizeof number, "[%.4f,%.4f,%.4f]", static_cast<double>(camera_.eye.x),
                  static_cast<double>(camera_.eye.y), static_cast<double>(camera_.eye.z));
    json += ",\"eye\":" + std::string(number);
    json += ",\"click_armed\":" + std::string(input_.clickArmed ? "true" : "false");
    json += ",\"ctrl_held\":" + std::string(input_.ctrlHeld ? "true" : "false");
    json += ",\"key_buffer\":\"" + input_.keyBuffer + "\"";
    json += ",\"cursor\":\"" + std::string(cursor_ == Cursor::Hand ? "hand" : "arrow") + "\"";
    json += "}";
    return json;
}

} // namespace plix
