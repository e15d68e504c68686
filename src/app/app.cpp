#include "app/app.h"

#include "engine/vec4.h"
#include "platform/encoding.h"
#include "platform/layout.h"
#include "render/cube.h"
#include "render/identification.h"
#include "screens/control_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <type_traits>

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

// A damaged or unwritable score file is told once, and the game goes on.
void report(const ScoreFileReport& outcome) {
    if (!outcome.message.empty()) {
        std::cerr << "plix: " << outcome.message << '\n';
    }
}

// The pixel a pointer position falls in. Positions far off the window, however large, stay far off
// without overflowing.
int pixelOf(float position) {
    constexpr float Far = 1.0e6f;
    return truncateToInt(std::clamp(position, -Far, Far));
}

// The key codes of L A N T E R N, typed in a row in the game screen.
constexpr std::string_view CreditsKeyCode = "76657884698278";

// The caret of the name box changes every this many 20 ms ticks.
constexpr int CaretBlinkTicks = 25;
constexpr std::uint64_t HoverTickMs = 20;

} // namespace

App::App(Host& host, TextDrawer* text, const AppSettings& settings, PictureLoader* pictureLoader)
    : host_(host), controls_(text, pictureLoader, settings.language),
      scoreFile_(settings.scoreFile), language_(settings.language),
      skipUnchangedWork_(settings.skipUnchangedWork) {
    canvas_.setTextDrawer(text);
    host_.setControls(controls_.layer);
}

// ---- The form ----

void App::formCreate() {
    if (!startupPending_) {
        return;
    }
    clock_.reset(host_.localTime());
    startupPending_ = false; // a failure below is not retried on the next activation
    report(scoreFile_.load(scores_));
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

// The window never closes this way: from the game screen the request asks first, elsewhere it is
// ignored. Only the quit screen's yes ends the program.
void App::formClose() {
    if (ui_.screenState == screen::Game) {
        openPanel(screen::Quit);
    }
}

void App::initSettings() {
    forgetDrawnLooks();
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

// A new game of the same variant, animated in.
void App::dealOn() {
    dealNewGame(false);
    switchTransition();
    drawControlBar(false);
    composeFrame();
}

void App::present() {
    host_.present(canvas_, ClientArea);
}

void App::setCursor(Cursor cursor) {
    cursor_ = cursor;
    showCursor();
}

Cursor App::cursor() const {
    const Control* control = controls_.layer.controlAt(pointer_.x, pointer_.y);
    return control != nullptr ? control->cursor() : cursor_;
}

void App::showCursor() {
    host_.setCursor(cursor());
}

// ---- Frames ----

void App::drawCube() {
    ProjectionTape* tape = ui_.pickMode ? &pickTape_ : &frameTape_;
    plix::drawCube({canvas_, camera_, scheme_, ui_, puzzle_, cellMask_, tape});
}

void App::drawControlBar(bool newGamePressed) {
    ChromeContext chrome{canvas_, scheme_, ui_, camera_.arcSegments};
    plix::drawControlBar(chrome, newGamePressed);
    if (!ui_.pickMode) {
        barOnCanvas_ = barLook(newGamePressed);
    }
}

// Draws the bar unless the canvas already holds it as it would be drawn now; says whether it drew.
bool App::refreshControlBar() {
    if (skipUnchangedWork_ && barOnCanvas_ == barLook(false)) {
        return false;
    }
    drawControlBar(false);
    return true;
}

BarLook App::barLook(bool newGamePressed) const {
    // Only the bar's own controls light up in it.
    const int hot =
        ui_.hotItem >= hot::CloseBox && ui_.hotItem <= hot::AboutBox ? ui_.hotItem : hot::Nothing;
    return BarLook{ui_.screenState, hot, ui_.barFade, newGamePressed, scheme_};
}

FrameLook App::frameLook() const {
    return FrameLook{camera_,
                     puzzle_.buttonHeight,
                     puzzle_.buttonState,
                     puzzle_.signOfButton,
                     puzzle_.currentGame,
                     isButton(ui_.hotItem) ? ui_.hotItem : hot::Nothing,
                     scheme_};
}

void App::forgetDrawnLooks() {
    barOnCanvas_.reset();
    frameOnScreen_.reset();
}

// Composes the game frame unless the window already shows it as it would be composed now. A bar
// drawn anew still has to reach the window.
void App::refreshFrame(bool barDrawn) {
    if (skipUnchangedWork_ && frameOnScreen_ == frameLook()) {
        if (barDrawn) {
            present();
        }
        drawClock(false);
        return;
    }
    composeFrame();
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
    frameOnScreen_ = frameLook();
    turnPending_ = false; // the turned camera is in this frame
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
    // An unforced draw of the same text would paint the same pixels again.
    if (!force && (!changed || !clock_.textDiffersFromShown())) {
        clock_.markShown();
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

Colour App::pickPixel(int x, int y) {
    return readIdentification(canvas_, ui_, x, y, [this] {
        drawControlBar(false);
        drawClock(true);
        drawCube();
    });
}

Colour App::pickPixelInCubeZone(int x, int y) {
    return readIdentification(canvas_, ui_, x, y, [this] {
        drawClock(true);
        drawCube();
    });
}

void App::pressAt(int x, int y) {
    const int button = identifiedId(pickPixel(x, y), backgroundColour(scheme_));
    if (isButton(button)) {
        ui_.hotItem = hot::Nothing;
        pressButton(puzzle_, button, [this] {
            composeFrame();
            host_.paceAnimationFrame();
        });
    }
    composeFrame();
}

// ---- Input ----

void App::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (button == MouseButton::Middle) {
        return;
    }
    pointer_ = {x, y};
    if (controls_.layer.controlAt(x, y) != nullptr) {
        // A press over a visible control is the control's own; the form never sees it.
        if (button == MouseButton::Left) {
            controls_.layer.mouseDown(x, y, shift);
            caretTicks_ = 0;
            refreshControls();
        }
        return;
    }
    input_.lastMouseX = static_cast<float>(x);
    input_.lastMouseY = static_cast<float>(y);
    if (button != MouseButton::Left) {
        return;
    }
    if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
        panel->press(panelContext(), *this, x, y);
    } else if (ui_.screenState == screen::Game && input_.clickArmed) {
        pressInGame(x, y);
    }
}

void App::pressInGame(int x, int y) {
    // The cells along the bar's edges are open toward the outside in their tests; a press reported
    // off the window (a host's odd event) is on none of them, nor on the cube.
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return;
    }
    pressAt(x, y);
    if (countPushed(puzzle_) == 1) {
        host_.playSound();
        openPanel(screen::Win);
    }
    ui_.hotItem = hot::Nothing;
    // Each control's test runs on the press position on its own; the regions do not overlap.
    const long long X = x;
    const long long Y = y;
    if (X >= W - G && Y <= G) {
        openPanel(screen::Quit);
    }
    if (X <= G && Y >= H - G - 1) {
        openPanel(screen::About);
    }
    if (Y <= X - 19 * G && Y >= G && X <= W - 1 - G) {
        composeFrame();
        drawNewGameCorner(ChromeContext{canvas_, scheme_, ui_, camera_.arcSegments}, true);
        forgetDrawnLooks();
        ui_.hotItem = hot::Nothing;
        dealOn();
    }
    if (Y >= 43 * G - X && Y <= H - 1 - G && X <= W - 1 - G) {
        input_.helpGame = puzzle_.currentGame;
        input_.helpReturnState = screen::Game;
        openPanel(screen::Help);
    }
    if (Y <= 5 * G - X && Y >= G && X >= G) {
        openPanel(screen::GameSelection);
    }
    if (Y >= X + 19 * G && Y <= H - 1 - G && X >= G) {
        openPanel(screen::HighScores);
    }
}

void App::mouseUp(MouseButton button, ShiftState, int x, int y) {
    if (button == MouseButton::Middle) {
        return;
    }
    if (controls_.layer.mouseUp(x, y)) {
        return;
    }
    input_.clickArmed = true;
}

void App::mouseMove(ShiftState shift, int x, int y) {
    pointer_ = {x, y};
    if (controls_.layer.mouseMove(x, y)) {
        showCursor();
        return;
    }
    const float dx = input_.lastMouseX - static_cast<float>(x);
    const float dy = input_.lastMouseY - static_cast<float>(y);
    if (ui_.screenState == screen::Game && shift.ctrl) {
        if (ui_.hotItem != hot::Nothing) {
            ui_.hotItem = hot::Nothing;
            drawControlBar(false);
        }
        setCursor(Cursor::Arrow);
        // The camera turns at every motion; the frame is composed once the batch is delivered.
        orbitCamera(camera_, 0.01f * dx, 0.01f * dy);
        turnPending_ = true;
    }
    input_.lastMouseX = static_cast<float>(x);
    input_.lastMouseY = static_cast<float>(y);
    showCursor();
}

void App::batchEnd() {
    if (turnPending_) {
        turnPending_ = false;
        composeFrame();
    }
}

void App::keyDown(int virtualKey, ShiftState shift) {
    // A buffer longer than the credits code never equals it again until it is emptied, so it
    // stops growing there: endless typing costs no memory and the match stays the same.
    if (input_.keyBuffer.size() <= CreditsKeyCode.size()) {
        input_.keyBuffer += std::to_string(virtualKey);
    }
    if (shift.ctrl) {
        setCursor(Cursor::Arrow);
        input_.ctrlHeld = true;
        input_.keyBuffer.clear();
    } else {
        input_.ctrlHeld = false;
    }
    if (ui_.screenState == screen::Game && input_.keyBuffer == CreditsKeyCode &&
        panelScreen(screen::Credits) != nullptr) {
        input_.keyBuffer.clear();
        openPanel(screen::Credits);
    }
    if (controls_.layer.focus() != nullptr) {
        controls_.layer.keyDown(virtualKey, shift);
        caretTicks_ = 0;
        refreshControls();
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

void App::textInput(std::string_view text) {
    if (controls_.layer.focus() != nullptr) {
        controls_.layer.textInput(text);
        caretTicks_ = 0;
        refreshControls();
    }
}

// Paints the visible controls again over the window, after they changed.
void App::refreshControls() {
    ++controlsRevision_;
    for (const Control* control : controls_.layer.controls()) {
        if (control->visible()) {
            host_.present(canvas_, control->area());
        }
    }
}

// ---- Hover ----

void App::timer2() {
    const TickInputs before = tickInputs();
    if (skipUnchangedWork_ && settled_ && *settled_ == before) {
        if (ui_.screenState == screen::Game && !input_.ctrlHeld) {
            drawClock(false);
        }
    } else {
        if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
            panelHoverTick(*panel);
        } else if (ui_.screenState == screen::Game) {
            hoverTick();
        }
        const TickInputs after = tickInputs();
        settled_ = after == before ? std::optional<TickInputs>(after) : std::nullopt;
    }
    blinkCaret();
}

std::uint64_t App::quietMilliseconds() {
    // The ticks that find nothing changed only count towards the caret's blink and look at the
    // clock (see timer2).
    if (!skipUnchangedWork_ || !settled_ || !(*settled_ == tickInputs())) {
        return 0;
    }
    constexpr std::uint64_t Always = 3'600'000; // an hour: nothing is due
    std::uint64_t quiet = Always;
    const Control* focus = controls_.layer.focus();
    if (focus == &controls_.nev && focus->visible()) {
        quiet = static_cast<std::uint64_t>(CaretBlinkTicks - 1 - caretTicks_) * HoverTickMs;
    }
    if (ui_.screenState == screen::Game) {
        const double untilNextText = clock_.millisecondsToNextText(host_.localTime());
        quiet = std::min(
            quiet, static_cast<std::uint64_t>(std::ceil(std::clamp(untilNextText, 0.0, 1000.0))));
    }
    return quiet;
}

TickInputs App::tickInputs() {
    TickInputs inputs;
    inputs.pointerX = input_.lastMouseX;
    inputs.pointerY = input_.lastMouseY;
    inputs.ctrlHeld = input_.ctrlHeld;
    inputs.hotItem = ui_.hotItem;
    inputs.barFade = ui_.barFade;
    inputs.screenState = ui_.screenState;
    inputs.helpGame = input_.helpGame;
    inputs.currentGame = puzzle_.currentGame;
    inputs.cursor = cursor_;
    inputs.buttonState = puzzle_.buttonState;
    inputs.buttonHeight = puzzle_.buttonHeight;
    inputs.camera = camera_;
    inputs.scheme = scheme_;
    const auto& controls = controls_.layer.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        inputs.visibleControls |= controls[i]->visible() ? 1u << i : 0u;
    }
    inputs.focus = controls_.layer.focus();
    inputs.controlsRevision = controlsRevision_;
    return inputs;
}

namespace {

// Floats compare by their bits: a value that changed in any way counts as changed. The types
// compared so are floats and records of floats, with no padding between them.
template <typename T> bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(TKamera) == 26 * sizeof(float));
static_assert(sizeof(ColourScheme) == SchemeRecordCount * 4 * sizeof(float));

} // namespace

bool operator==(const BarLook& a, const BarLook& b) {
    return a.screenState == b.screenState && a.hotItem == b.hotItem &&
           sameBits(a.barFade, b.barFade) && a.newGamePressed == b.newGamePressed &&
           sameBits(a.scheme, b.scheme);
}

bool operator==(const FrameLook& a, const FrameLook& b) {
    return sameBits(a.camera, b.camera) && sameBits(a.buttonHeight, b.buttonHeight) &&
           a.buttonState == b.buttonState && a.signOfButton == b.signOfButton &&
           a.currentGame == b.currentGame && a.hotButton == b.hotButton &&
           sameBits(a.scheme, b.scheme);
}

bool operator==(const TickInputs& a, const TickInputs& b) {
    return sameBits(a.pointerX, b.pointerX) && sameBits(a.pointerY, b.pointerY) &&
           a.ctrlHeld == b.ctrlHeld && a.hotItem == b.hotItem && sameBits(a.barFade, b.barFade) &&
           a.screenState == b.screenState && a.helpGame == b.helpGame &&
           a.currentGame == b.currentGame && a.cursor == b.cursor &&
           a.buttonState == b.buttonState && sameBits(a.buttonHeight, b.buttonHeight) &&
           sameBits(a.camera, b.camera) && sameBits(a.scheme, b.scheme) &&
           a.visibleControls == b.visibleControls && a.focus == b.focus &&
           a.controlsRevision == b.controlsRevision;
}

void App::blinkCaret() {
    const Control* focus = controls_.layer.focus();
    if (focus != &controls_.nev || !focus->visible()) {
        caretTicks_ = 0;
        return;
    }
    if (++caretTicks_ >= CaretBlinkTicks) {
        caretTicks_ = 0;
        controls_.nev.blinkCaret();
        refreshControls();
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
        barHover(pixelOf(x), pixelOf(y));
    }
    if (ui_.hotItem == hot::Nothing) {
        setCursor(Cursor::Arrow);
    }
    refreshFrame(refreshControlBar());
}

void App::pickHover() {
    const int button =
        identifiedId(pickPixelInCubeZone(pixelOf(input_.lastMouseX), pixelOf(input_.lastMouseY)),
                     backgroundColour(scheme_));
    ui_.hotItem = hot::Nothing;
    if (isButton(button) && puzzle_.buttonState[button] == 0) {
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

// ---- Panels ----

PanelContext App::panelContext() {
    return PanelContext{canvas_,
                        scheme_,
                        ui_,
                        camera_.arcSegments,
                        host_,
                        controls_,
                        scores_,
                        puzzle_.currentGame,
                        input_.helpGame,
                        language_,
                        clock_.elapsedText()};
}

// The panel opens over the last game frame: the bar dims, the control that opened it shows
// pressed, and the panel is drawn and presented.
void App::openPanel(int screen) {
    const PanelScreen* panel = panelScreen(screen);
    if (panel == nullptr) {
        return;
    }
    ui_.screenState = screen;
    ui_.barFade = BarFadeDim;
    ui_.hotItem = hot::Nothing;
    forgetDrawnLooks();
    drawControlBar(false);
    if (panel->drawOpeningControl != nullptr) {
        panel->drawOpeningControl(ChromeContext{canvas_, scheme_, ui_, camera_.arcSegments}, true);
    }
    composeFrame();
    panel->draw(panelContext(), false, true);
}

// The panel's hover item goes with it, even one that Ctrl froze: nothing of the panel is left to
// light up on the screen underneath.
void App::closePanelTo(int screen) {
    const PanelScreen* panel = panelScreen(ui_.screenState);
    ui_.screenState = screen;
    ui_.hotItem = hot::Nothing;
    if (panel != nullptr) {
        panel->draw(panelContext(), true, false);
    }
    drawControlBar(false);
    composeFrame();
    input_.clickArmed = false;
}

void App::panelHoverTick(const PanelScreen& panel) {
    forgetDrawnLooks(); // panels cover the cube and may cover the bar's corners
    const PanelContext ctx = panelContext();
    if (!input_.ctrlHeld) {
        const int inset = ctx.inset();
        const int x = pixelOf(input_.lastMouseX);
        const int y = pixelOf(input_.lastMouseY);
        ui_.hotItem = hot::Nothing;
        if (onCloseCell(inset, x, y)) {
            ui_.hotItem = hot::CloseBox;
            setCursor(Cursor::Hand);
        }
        if (panel.identificationPass != nullptr && insidePanel(inset, x, y)) {
            const int id = identifiedId(
                readIdentification(canvas_, ui_, x, y, [&] { panel.identificationPass(ctx); }),
                backgroundColour(scheme_));
            ui_.hotItem = panel.selectable(id) ? id : hot::Nothing;
            if (ui_.hotItem != hot::Nothing) {
                setCursor(Cursor::Hand);
            }
        }
        if (panel.hoverTest != nullptr) {
            if (const int id = panel.hoverTest(x, y); id != hot::Nothing) {
                ui_.hotItem = id;
                setCursor(Cursor::Hand);
            }
        }
    }
    if (ui_.hotItem == hot::Nothing) {
        setCursor(Cursor::Arrow);
    }
    panel.draw(ctx, false, true);
}

void App::recordResult(bool showScores) {
    closePanelTo(screen::Game);
    const ClockText elapsed = clock_.elapsedText();
    report(scoreFile_.recordWin(scores_, puzzle_.currentGame, controls_.nev.text(),
                                std::string_view(elapsed.data(), elapsed.size() - 1)));
    dealOn();
    if (showScores) {
        openPanel(screen::HighScores);
    }
}

void App::chooseGame(int game) {
    ui_.screenState = screen::Game;
    ui_.hotItem = hot::Nothing;
    puzzle_.currentGame = game;
    initSettings();
    switchTransition();
    input_.clickArmed = false;
}

void App::openHelpFromSelection(int game) {
    input_.helpReturnState = screen::GameSelection;
    input_.helpGame = game;
    ui_.screenState = screen::Help;
    ui_.hotItem = hot::Nothing;
    forgetDrawnLooks();
    drawHelpCorner(ChromeContext{canvas_, scheme_, ui_, camera_.arcSegments}, true);
    blendScheme(scheme_, puzzle_.currentGame, game, 1.0f);
    if (const PanelScreen* help = panelScreen(screen::Help)) {
        help->draw(panelContext(), false, true);
    }
    input_.clickArmed = false;
}

void App::closeHelp() {
    forgetDrawnLooks();
    ui_.hotItem = hot::Nothing;
    if (const PanelScreen* help = panelScreen(screen::Help)) {
        help->draw(panelContext(), true, true);
    }
    if (input_.helpReturnState == screen::GameSelection) {
        blendScheme(scheme_, puzzle_.currentGame, input_.helpGame, 0.0f);
        drawControlBar(false);
        ui_.screenState = screen::GameSelection;
        if (const PanelScreen* selection = panelScreen(screen::GameSelection)) {
            selection->draw(panelContext(), false, true);
        }
    } else {
        drawControlBar(false);
        composeFrame();
    }
    ui_.screenState = input_.helpReturnState;
    drawClock(true);
    input_.clickArmed = false;
}

void App::quitProgram() {
    host_.terminate();
}

// ---- Scripted runs ----

namespace {

// A JSON string of Windows-1250 text.
std::string jsonString(std::string_view cp1250) {
    std::string json = "\"";
    for (const char c : cp1250ToUtf8(cp1250)) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

const char* cursorName(Cursor cursor) {
    switch (cursor) {
    case Cursor::Hand:
        return "hand";
    case Cursor::IBeam:
        return "ibeam";
    case Cursor::Arrow:
        break;
    }
    return "arrow";
}

} // namespace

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
    json += ",\"cursor\":\"" + std::string(cursorName(cursor())) + "\"";
    json += ",\"help_game\":" + std::to_string(input_.helpGame);
    json += ",\"language\":" + std::to_string(language_);
    json += ",\"name\":" + jsonString(controls_.nev.text());
    json += ",\"visible\":[";
    bool first = true;
    for (const Control* control : controls_.layer.controls()) {
        if (control->visible()) {
            json += (first ? "\"" : ",\"") + std::string(control->name()) + "\"";
            first = false;
        }
    }
    json += "]}";
    return json;
}

} // namespace plix
