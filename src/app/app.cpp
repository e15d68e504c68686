#include "app/app.h"

#include "engine/vec4.h"
#include "platform/files/file_bytes.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/text/encoding.h"
#include "puzzle/deal_code.h"
#include "render/cube.h"
#include "render/identification.h"
#include "screens/control_bar.h"
#include "screens/deal_texts.h"
#include "screens/finger_reach.h"
#include "screens/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <span>
#include <utility>

namespace plix {
namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr Rect ClientArea{0, 0, W, H};
// The background of the frame: a cross within the frame's margin, between the corners of the bar.
constexpr int M = FrameMargin;
constexpr std::array<Rect, 3> BackgroundCross{{
    {M, M + 3 * G, W - M, H - M - 3 * G},
    {M + 3 * G, M, W - M - 3 * G, M + 3 * G},
    {M + 3 * G, H - M - 3 * G, W - M - 3 * G, H - M},
}};

bool isEmpty(Rect area) {
    return area.width() <= 0 || area.height() <= 0;
}

Rect intersection(Rect a, Rect b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool overlap(Rect a, Rect b) {
    return !isEmpty(intersection(a, b));
}

// The rectangle around both; an empty one adds nothing.
Rect around(Rect a, Rect b) {
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Colour backgroundColour(const ColourScheme& scheme) {
    return deviceColour(scheme.background());
}

// What the score file has to say (damaged, unwritable, waiting for another game) goes to standard
// error, and the game goes on.
void tell(const std::string& message) {
    std::cerr << "plix: " << message << '\n';
}

void report(const ScoreFileReport& outcome) {
    if (!outcome.message.empty()) {
        tell(outcome.message);
    }
}

// The key codes of L A N T E R N, typed in a row in the game screen.
constexpr std::string_view CreditsKeyCode = "76657884698278";

// A first start: neither a score file nor kept settings in the folder.
bool isFirstStart(const std::filesystem::path& scoreFile, const std::filesystem::path& settings) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(scoreFile, error)) &&
           !std::filesystem::exists(std::filesystem::symlink_status(settings, error));
}

// The offered name's key in the kept settings, and the chosen difficulty's.
constexpr std::string_view NameSetting = "name";
constexpr std::string_view DifficultySetting = "difficulty";
constexpr std::array<std::string_view, DifficultyCount> DifficultyValues{"easy", "normal", "hard"};

constexpr int MuteKey = 'M';

// The caret of the name box changes every this many 20 ms ticks.
constexpr int CaretBlinkTicks = 25;
constexpr std::uint64_t HoverTickMs = 20;

} // namespace

App::App(Host& host, TextDrawer* text, const AppSettings& settings, PictureLoader* pictureLoader)
    : host_(host), controls_(text, pictureLoader, settings.language),
      gameScreen_(settings.solveInBackground),
      scoreKeeper_(settings.scoreFile, settings.saveInBackground), language_(settings.language),
      soundOn_(settings.soundOn), keepChoice_(settings.keepChoice),
      skipUnchangedWork_(settings.skipUnchangedWork),
      keptSettings_(settings.scoreFile.parent_path() / SettingsFileName),
      keptGamePath_(settings.scoreFile.parent_path() / KeptGameFileName),
      keepGame_(settings.keepGame),
      statistics_(settings.keepGame
                      ? std::optional(settings.scoreFile.parent_path() / StatisticsFileName)
                      : std::nullopt),
      startCode_(settings.dealCode),
      welcomeAfterSwitch_(settings.welcomeOnFirstStart &&
                          isFirstStart(settings.scoreFile, keptSettings_.path())) {
    canvas_.setTextDrawer(text);
    host_.setControls(controls_.layer);
}

App::~App() {
    keepGame();
    scoreKeeper_.finish(scores_, tell);
    saveStatistics(true);
}

// ---- The form ----

void App::activate() {
    // Keys released while another window had the focus never told us so.
    keysDown_.reset();
    keysOfWinningPress_.reset();
    if (!startupPending_) {
        return;
    }
    clock_.reset(host_.localTime());
    startupPending_ = false; // a failure below is not retried on the next activation
    report(scoreKeeper_.load(scores_));
    if (const std::string told = statistics_.load(); !told.empty()) {
        tell(told);
    }
    loadKeptSettings();
    initSettings();
    startChosenGame();
    blendScheme(scheme_, puzzle_.currentGame, puzzle_.currentGame, 0.0f);
    drawControlBar(false);
    composeFrame();
    drawClock(true);
}

void App::repaint() {
    if (firstPaintPending_) {
        firstPaintPending_ = false;
        startSwitchTransition();
    }
}

void App::resize() {
    backdropOnCanvas_.reset(); // a new window surface shows nothing yet: the frame goes out whole
    composeFrame();
}

// The window never closes this way: from the game screen the request asks first, elsewhere it is
// ignored. Only the quit screen's yes ends the program.
void App::closeRequested() {
    finishAnimation(*this);
    // A window manager that closes a window for good asks first: the game is kept already.
    keepGame();
    if (ui_.screenState == Screen::Game) {
        openPanel(Screen::Quit);
    }
}

void App::loadKeptSettings() {
    if (const std::string problem = keptSettings_.load(); !problem.empty()) {
        tell(problem);
    }
    if (const std::optional<std::string_view> kept = keptSettings_.value(DifficultySetting)) {
        const auto found = std::find(DifficultyValues.begin(), DifficultyValues.end(), *kept);
        if (found != DifficultyValues.end()) {
            puzzle_.difficulty = static_cast<Difficulty>(found - DifficultyValues.begin());
        } else {
            tell(keptSettings_.path().filename().string() +
                 ": the difficulty kept there is none of easy, normal and hard; normal it is");
        }
    }
    const std::optional<std::string_view> name = keptSettings_.value(NameSetting);
    if (!name) {
        return;
    }
    std::string typable;
    if (!utf8ToCp1250(*name, typable)) {
        tell(keptSettings_.path().filename().string() +
             ": the name kept there holds letters a name cannot; the name box offers the rest");
    }
    controls_.nameBox.setText(typable);
}

// The name in the box is offered again at the next win, also after the game is started again.
void App::keepOfferedName() {
    keptSettings_.set(NameSetting, cp1250ToUtf8(controls_.nameBox.text()));
    if (const std::string problem = keptSettings_.save(); !problem.empty()) {
        tell(problem);
    }
}

// The game selection stays open with the choice shown; the deal on the cube stays, and the next
// deal is of the chosen difficulty. The choice is kept for the next start.
void App::chooseDifficulty(Difficulty difficulty) {
    puzzle_.difficulty = difficulty;
    keptSettings_.set(DifficultySetting, DifficultyValues[static_cast<std::size_t>(difficulty)]);
    if (const std::string problem = keptSettings_.save(); !problem.empty()) {
        tell(problem);
    }
    settled_.reset();
    if (const PanelScreen* selection = panelScreen(ui_.screenState)) {
        selection->draw(panelContext(), false, true);
    }
}

void App::initSettings(bool daily) {
    forgetDrawnLooks();
    canvas_.setBrushColour(Black);
    canvas_.setPenColour(Black);
    canvas_.rectangle(0, 0, W, H);
    cellMask_ = startFaceCellMask();
    camera_.scale = 12.0f;
    camera_.centre = {W / 2, H / 2}; // the cube is drawn in the middle of the window
    camera_.arcSegments = 6.0f;
    resetCamera(camera_);
    updateCameraBasis(camera_);
    dealNewGame(true, daily);
    orbitCamera(camera_, 1.0f, 0.0f);
    orbitCamera(camera_, 0.0f, -0.45f);
}

void App::dealNewGame(bool resetHeights, bool daily) {
    countDealLeft();
    clock_.reset(host_.localTime());
    if (daily) {
        dealDay_ = dayOf(host_.localTime());
        dealDaily(puzzle_, dealDay_);
    } else {
        newGame(puzzle_, host_.calendarSeconds());
    }
    if (resetHeights) {
        buttonHeights_.fill(0.0f);
    }
    gameScreen_.dealt(gameContext());
    dealCounted_ = false;
}

// Without wait, a save that finds another game saving leaves its counts for the next one; the
// last one, as the game ends, waits its turn.
void App::saveStatistics(bool wait) {
    if (const std::string told = statistics_.save(wait); !told.empty()) {
        tell(told);
    }
}

void App::countDealLeft() {
    if (dealCounted_ || gameScreen_.presses() == 0) {
        return;
    }
    dealCounted_ = true;
    statistics_.countPlayed(static_cast<int>(index(puzzle_.currentGame)));
    saveStatistics(false);
}

void App::countWin() {
    if (dealCounted_) {
        return;
    }
    dealCounted_ = true;
    clock_.update(host_.localTime(), false);
    const auto seconds = static_cast<int>(std::min<long long>(
        wholeSeconds(clock_.clockNow() - clock_.clockStart()), MaxShownSeconds));
    const std::optional<int> par = gameScreen_.parIfKnown();
    const bool daily = puzzle_.lastDeal && puzzle_.lastDeal->origin == DealOrigin::Daily;
    statistics_.countWin(static_cast<int>(index(puzzle_.currentGame)), seconds,
                         gameScreen_.presses(), par && *par >= 0 ? par : std::nullopt,
                         daily ? std::optional<std::int64_t>(dealDay_) : std::nullopt);
    saveStatistics(false);
}

// A new game of the same variant, animated in.
void App::dealOn() {
    dealNewGame(false);
    startSwitchTransition();
    redrawAfterSwitch_ = true;
}

// The current game's deal of the day, as a new deal comes in.
void App::playDailyDeal() {
    dealNewGame(false, true);
    startSwitchTransition();
    redrawAfterSwitch_ = true;
}

bool App::winCountsForRecords() const {
    return puzzle_.lastDeal && puzzle_.lastDeal->origin == DealOrigin::Dealt &&
           puzzle_.lastDeal->difficulty == Difficulty::Normal && !gameScreen_.restarted();
}

std::string App::shareLine() const {
    const DealTexts& texts = DealTextsByLanguage[index(language_)];
    const ClockText elapsed = clock_.elapsedText();
    std::string presses;
    const std::string_view format = texts.sharePresses;
    const std::array<int, 2> numbers{gameScreen_.presses(), gameScreen_.par()};
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.substr(i, 2) == "%d" && next < numbers.size()) {
            presses += std::to_string(numbers[next++]);
            ++i;
        } else {
            presses += format[i];
        }
    }
    return "PLIX " + cp1250ToUtf8(gameTraits(puzzle_.currentGame).name) + " " +
           dayText(dealDay_).data() + " \xE2\x80\x94 " + std::string(elapsed.data(), 5) + ", " +
           cp1250ToUtf8(presses);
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
    plix::drawCube({canvas_, camera_, scheme_, ui_, puzzle_, buttonHeights_, cellMask_, tape});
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
    if (!composeOverLastFrame()) {
        composeWholeFrame();
    }
    frameOnScreen_ = frameLook();
    turnPending_ = false; // the turned camera is in this frame
}

void App::composeWholeFrame() {
    const Colour background = backgroundColour(scheme_);
    canvas_.setPenColour(background);
    canvas_.setBrushColour(background);
    for (const Rect& part : BackgroundCross) {
        canvas_.rectangle(part.left, part.top, part.right, part.bottom);
    }
    canvas_.takeDrawnArea();
    drawCube();
    cubeOnCanvas_ = canvas_.takeDrawnArea();
    // The clock is back in the strip just cleared before the frame goes out, once.
    paintClock(true);
    present();
    canvas_.takeDrawnArea();
    backdropOnCanvas_.reset();
    if (skipUnchangedWork_ && !ui_.pickMode) {
        backdropOnCanvas_ = backdropLook();
    }
}

// While only the cube changes (it turns, a button moves), the background needs clearing only where
// the cube was, and the window needs only the box around its old and new place. The band and the
// clock strip are cleared whole before their text is drawn, so the cube never shows in them: they
// are drawn again only where the cube reached into them, or when the clock's reading changed. The
// pixels come out as the whole frame's would.
bool App::composeOverLastFrame() {
    // Anything drawn since the last frame (a panel, the bar, a text, an identification pass) may
    // have left the canvas or the window other than that frame left them.
    const bool canvasAsLeft =
        isEmpty(around(std::exchange(drawnBetweenFrames_, Rect{}), canvas_.takeDrawnArea()));
    if (!canvasAsLeft || !backdropOnCanvas_ || *backdropOnCanvas_ != backdropLook() ||
        !skipUnchangedWork_ || ui_.pickMode) {
        return false;
    }
    const Colour background = backgroundColour(scheme_);
    canvas_.setPenColour(background);
    canvas_.setBrushColour(background);
    for (const Rect& part : BackgroundCross) {
        const Rect cleared = intersection(part, cubeOnCanvas_);
        if (!isEmpty(cleared)) {
            canvas_.rectangle(cleared.left, cleared.top, cleared.right, cleared.bottom);
        }
    }
    canvas_.takeDrawnArea();
    drawCube();
    const Rect cube = canvas_.takeDrawnArea();
    Rect changed = around(cubeOnCanvas_, cube);
    cubeOnCanvas_ = cube;
    if (overlap(changed, TopBand)) {
        gameScreen_.drawBand(gameContext()); // shows itself
    }
    if (paintClock(overlap(changed, ClockStrip))) {
        changed = around(changed, ClockStrip);
    }
    canvas_.takeDrawnArea();
    if (!isEmpty(changed)) {
        host_.present(canvas_, changed);
    }
    return true;
}

void App::startSwitchTransition() {
    finishAnimation(*this);
    switchFrame_ = 0;
    switchFrame();
}

void App::switchFrame() {
    if (switchFrame_ < AnimationSteps) {
        const float b = static_cast<float>(switchFrame_) / AnimationSteps;
        ++switchFrame_;
        transitionHeights(buttonHeights_, puzzle_, b);
        blendScheme(scheme_, puzzle_.previousGame, puzzle_.currentGame, b);
        drawControlBar(true);
        composeFrame();
        return;
    }
    switchFrame_ = -1;
    settleHeights(buttonHeights_, puzzle_);
    blendScheme(scheme_, puzzle_.currentGame, puzzle_.currentGame, 0.0f);
    drawControlBar(true);
    composeFrame();
    puzzle_.previousGame = puzzle_.currentGame;
    if (std::exchange(redrawAfterSwitch_, false)) {
        drawControlBar(false);
        composeFrame();
    }
    if (std::exchange(scoresAfterSwitch_, false)) {
        openPanel(Screen::HighScores);
    }
    if (std::exchange(welcomeAfterSwitch_, false)) {
        openPanel(Screen::Welcome);
    }
}

bool App::animating() const {
    return switchFrame_ >= 0 || gameScreen_.animating();
}

void App::animationFrame() {
    if (switchFrame_ >= 0) {
        switchFrame();
    } else if (gameScreen_.animating()) {
        gameScreen_.animationFrame(gameContext(), *this);
    }
}

// ---- The clock ----

void App::drawClock(bool force) {
    const bool clockDrawn = paintClock(force);
    // A forced draw also wrote the game's name in its band; a composed frame shows both at once.
    if (force && !ui_.pickMode) {
        host_.present(canvas_, TopBand);
    }
    if (clockDrawn) {
        host_.present(canvas_, ClockStrip);
    }
}

bool App::paintClock(bool force) {
    const bool changed = clock_.update(host_.localTime(), ui_.screenState != Screen::Game);
    const Colour background = backgroundColour(scheme_);
    if (ui_.pickMode) {
        canvas_.setPenColour(background);
        canvas_.setBrushColour(background);
        canvas_.rectangle(ClockStrip.left, ClockStrip.top, ClockStrip.right, ClockStrip.bottom);
        gameScreen_.drawBand(gameContext());
        return false;
    }
    if (force) {
        gameScreen_.drawBand(gameContext()); // the game's name above the cube, in the clock's ink
    }
    // An unforced draw of the same text would paint the same pixels again.
    const StripLook strip = stripLook();
    if (!force && (!changed || !clock_.textDiffersFromShown()) && stripShown_ == strip) {
        clock_.markShown();
        return false;
    }
    Vec4 ink = scheme_.faceColour();
    if (ui_.screenState != Screen::Game) {
        ink = lerp(ink, scheme_.background(), ui_.barFade);
    }
    // Clearing the strip first keeps a narrower reading from leaving the edge of a wider one.
    canvas_.setPenColour(background);
    canvas_.setBrushColour(background);
    canvas_.rectangle(ClockStrip.left, ClockStrip.top, ClockStrip.right, ClockStrip.bottom);
    canvas_.setFont("Garamond", 15, deviceColour(ink));
    const ClockText text = clock_.elapsedText();
    canvas_.textOut(ClockLeft, ClockTop, std::string_view(text.data(), 5));
    clock_.markShown();
    drawPressesAndPar(canvas_, language_, strip.presses, strip.par, deviceColour(ink));
    stripShown_ = strip;
    return true;
}

App::StripLook App::stripLook() const {
    return StripLook{gameScreen_.presses(), gameScreen_.parIfKnown()};
}

void App::clockTick() {
    finishAnimation(*this);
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

// The hover's pass leaves the canvas as it found it, so it does not keep the next frame from being
// drawn by parts; only where the band it showed on the way may hold its one pixel does it.
Colour App::pickPixelInCubeZone(int x, int y) {
    drawnBetweenFrames_ = around(drawnBetweenFrames_, canvas_.takeDrawnArea());
    const Colour value = readIdentification(canvas_, ui_, x, y, [this] {
        drawClock(true);
        drawCube();
    });
    canvas_.takeDrawnArea();
    const Rect pixel{x, y, x + 1, y + 1};
    if (overlap(pixel, TopBand)) {
        drawnBetweenFrames_ = around(drawnBetweenFrames_, pixel);
    }
    return value;
}

// ---- Input ----

void App::mouseDown(MouseButton button, ShiftState shift, int x, int y) {
    finishAnimation(*this);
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
        input_.rightHeld = true;
        return;
    }
    if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
        panel->press(panelContext(), *this, x, y);
    } else if (ui_.screenState == Screen::Game && input_.clickArmed) {
        gameScreen_.press(gameContext(), *this, x, y);
    }
}

void App::mouseUp(MouseButton button, ShiftState, int x, int y) {
    finishAnimation(*this);
    if (button == MouseButton::Middle) {
        return;
    }
    if (button == MouseButton::Right) {
        input_.rightHeld = false;
        input_.rightDragging = false;
    } else {
        input_.leftHeld = false;
        input_.leftDragging = false;
    }
    if (controls_.layer.mouseUp(x, y)) {
        return;
    }
    input_.clickArmed = true;
}

void App::mouseMove(ShiftState shift, int x, int y) {
    finishAnimation(*this);
    pointer_ = {x, y};
    if (controls_.layer.mouseMove(x, y)) {
        showCursor();
        return;
    }
    if (ui_.screenState == Screen::Game) {
        gameScreen_.mouseMove(gameContext(), *this, shift, x, y);
    }
    input_.lastMouseX = static_cast<float>(x);
    input_.lastMouseY = static_cast<float>(y);
    showCursor();
}

// The camera turns at every motion; the frame is composed once the batch is delivered.
void App::cameraTurned() {
    turnPending_ = true;
}

void App::batchEnd() {
    finishAnimation(*this);
    if (turnPending_) {
        turnPending_ = false;
        composeFrame();
    }
}

void App::keyDown(int virtualKey, ShiftState shift) {
    finishAnimation(*this);
    const bool tracked = virtualKey >= 0 && static_cast<std::size_t>(virtualKey) < keysDown_.size();
    // A key held since the press that won repeats: that press is over, and its repeats are not
    // the winner's typing.
    if (tracked && keysOfWinningPress_.test(static_cast<std::size_t>(virtualKey))) {
        dropKeyText_ = true;
        return;
    }
    if (tracked) {
        keysDown_.set(static_cast<std::size_t>(virtualKey));
    }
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
    if (ui_.screenState == Screen::Game && input_.keyBuffer == CreditsKeyCode &&
        panelScreen(Screen::Credits) != nullptr) {
        input_.keyBuffer.clear();
        openPanel(Screen::Credits);
    }
    // M switches the sound anywhere but in the name box, which takes it as a letter.
    if (virtualKey == MuteKey && !shift.ctrl && controls_.layer.focus() != &controls_.nameBox) {
        dropKeyText_ = true;
        switchSound();
        return;
    }
    const bool onGameScreen = ui_.screenState == Screen::Game;
    // The form sees the key before the focused control; a key the screen takes goes no further.
    bool taken = false;
    if (ui_.screenState == Screen::Win && shift.ctrl && virtualKey == 'C' && puzzle_.lastDeal &&
        puzzle_.lastDeal->origin == DealOrigin::Daily) {
        copyShareLine();
        taken = true;
    } else if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
        taken = panelKey(*panel, virtualKey);
    } else if (ui_.screenState == Screen::Game) {
        taken = gameScreen_.keyDown(gameContext(), *this, virtualKey, shift);
    }
    // The text a key brings comes after the key itself; a key the form took (the press that won
    // among them) types nothing.
    dropKeyText_ = true;
    // Esc on the game screen, where no panel is there to close, leaves full screen.
    if (!taken && virtualKey == vk::Escape && onGameScreen) {
        host_.leaveFullScreen();
    }
    if (!taken && controls_.layer.focus() != nullptr) {
        dropKeyText_ = false;
        controls_.layer.keyDown(virtualKey, shift);
        caretTicks_ = 0;
        refreshControls();
    }
}

// Esc closes a panel as its close cell does (on the quit panel that means no), and Enter on the
// win panel records the name as the close cell does.
bool App::panelKey(const PanelScreen& panel, int virtualKey) {
    // S goes from the high-score list to the statistics and back.
    const bool scoresOrStatistics =
        panel.state == Screen::HighScores || panel.state == Screen::Statistics;
    if (virtualKey == 'S' && scoresOrStatistics) {
        showStatistics(panel.state == Screen::HighScores);
        return true;
    }
    const bool enterCloses = panel.state == Screen::Win || panel.state == Screen::Welcome;
    if (virtualKey != vk::Escape && !(virtualKey == vk::Enter && enterCloses)) {
        return false;
    }
    const int inset = panelInset(panel.state);
    panel.press(panelContext(), *this, W - (inset + 1) * G + G / 2, inset * G + G / 2);
    // No press of the mouse closed the panel: the next one acts on the game at once.
    input_.clickArmed = true;
    return true;
}

void App::keyUp(int virtualKey, ShiftState shift) {
    finishAnimation(*this);
    if (virtualKey >= 0 && static_cast<std::size_t>(virtualKey) < keysDown_.size()) {
        keysDown_.reset(static_cast<std::size_t>(virtualKey));
        keysOfWinningPress_.reset(static_cast<std::size_t>(virtualKey));
    }
    dropKeyText_ = false; // a key's text comes before its release
    if (shift.ctrl) {
        setCursor(Cursor::Arrow);
        input_.ctrlHeld = true;
    } else {
        input_.ctrlHeld = false;
    }
}

void App::textInput(std::string_view utf8) {
    finishAnimation(*this);
    if (controls_.layer.focus() == nullptr || dropKeyText_) {
        return;
    }
    std::string typed;
    typingRefused_ = !utf8ToCp1250(utf8, typed);
    controls_.layer.textInput(typed);
    caretTicks_ = 0;
    refreshControls(); // also has the panel drawn again, with or without its note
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

// The small controls a finger may land beside: the bar's on the game screen; on a panel its close
// cell, and on the quit question its answers too.
Point App::fingerTarget(int x, int y, int reach) const {
    const Screen state = ui_.screenState;
    if (state == Screen::Game) {
        return plix::fingerTarget(BarControls, {x, y}, reach);
    }
    if (panelScreen(state) == nullptr) {
        return {x, y};
    }
    const std::array<ControlArea, 3> controls{closeCell(panelInset(state)), QuitAnswers[0],
                                              QuitAnswers[1]};
    const std::size_t count = state == Screen::Quit ? controls.size() : 1;
    return plix::fingerTarget(std::span(controls.data(), count), {x, y}, reach);
}

// ---- Hover ----

void App::hoverTick() {
    finishAnimation(*this);
    if (scoreKeeper_.poll(scores_, tell)) {
        settled_.reset(); // the high-score screen shows the file's table
    }
    if (ui_.screenState == Screen::Game) {
        gameScreen_.tick(gameContext());
    }
    const TickInputs before = tickInputs();
    if (skipUnchangedWork_ && settled_ && *settled_ == before) {
        if (ui_.screenState == Screen::Game && !input_.ctrlHeld) {
            drawClock(false);
        }
    } else {
        if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
            panelHoverTick(*panel);
        } else if (ui_.screenState == Screen::Game) {
            gameScreen_.hoverTick(gameContext(), *this);
        }
        // A tick that began the bar's fade changed what it shows, whatever the fade's first frame.
        const TickInputs after = tickInputs();
        settled_ =
            after == before && !animating() ? std::optional<TickInputs>(after) : std::nullopt;
    }
    blinkCaret();
}

std::uint64_t App::quietMilliseconds() {
    // The ticks that find nothing changed only count towards the caret's blink and look at the
    // clock (see hoverTick).
    if (!skipUnchangedWork_ || !settled_ || !(*settled_ == tickInputs()) ||
        gameScreen_.counting()) {
        return 0;
    }
    constexpr std::uint64_t Always = 3'600'000; // an hour: nothing is due
    // A save on its own thread is looked for at every tick until it ends.
    std::uint64_t quiet = scoreKeeper_.busy() ? HoverTickMs : Always;
    const Control* focus = controls_.layer.focus();
    if (focus == &controls_.nameBox && focus->visible()) {
        quiet = static_cast<std::uint64_t>(CaretBlinkTicks - 1 - caretTicks_) * HoverTickMs;
    }
    if (ui_.screenState == Screen::Game) {
        const double untilNextText = clock_.millisecondsToNextText(host_.localTime());
        quiet = std::min(
            quiet, static_cast<std::uint64_t>(std::ceil(std::clamp(untilNextText, 0.0, 1000.0))));
    }
    return quiet;
}

void App::blinkCaret() {
    const Control* focus = controls_.layer.focus();
    if (focus != &controls_.nameBox || !focus->visible()) {
        caretTicks_ = 0;
        return;
    }
    if (++caretTicks_ >= CaretBlinkTicks) {
        caretTicks_ = 0;
        controls_.nameBox.blinkCaret();
        refreshControls();
    }
}

// ---- Panels ----

GameContext App::gameContext() {
    return GameContext{canvas_, ui_,     input_, puzzle_,   buttonHeights_,
                       camera_, scheme_, host_,  language_, soundOn_};
}

// ---- The win ----

void App::recordResult(bool showScores) {
    closePanelTo(Screen::Game);
    // A game past 99:59 would enter the list at a time it did not take; the panel said so. Only
    // a normal deal dealt at random and never restarted is ranked: the list's note says so.
    if (!clock_.beyondShownTime() && winCountsForRecords()) {
        const ClockText elapsed = clock_.elapsedText();
        scoreKeeper_.recordWin(scores_, static_cast<int>(index(puzzle_.currentGame)),
                               controls_.nameBox.text(),
                               std::string_view(elapsed.data(), elapsed.size() - 1), tell);
    }
    keepOfferedName();
    dealOn();
    scoresAfterSwitch_ = showScores;
}

// ---- The welcome ----

// The welcome shows once: the settings kept as it closes mark the folder as played in.
void App::closeWelcome() {
    closePanelTo(Screen::Game);
    keepOfferedName();
}

} // namespace plix
