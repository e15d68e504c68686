#include "screens/game_screen.h"

#include "engine/projection.h"
#include "puzzle/deal_code.h"
#include "puzzle/game_traits.h"
#include "render/cube.h"
#include "render/identification.h"
#include "screens/control_areas.h"
#include "screens/control_bar.h"
#include "screens/deal_texts.h"
#include "screens/layout.h"
#include "screens/play_texts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <tuple>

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

Colour backgroundColour(const ColourScheme& scheme) {
    return deviceColour(scheme.background());
}

// An arrow key turns the cube as a ten-pixel Ctrl-drag does.
constexpr float ArrowTurn = 0.1f;
// A hint stays lit about two seconds, the no-solution notice about three (20 ms ticks).
constexpr int HintTicks = 100;
constexpr int NoticeTicks = 150;
constexpr std::chrono::milliseconds HintWait{12};
// A hinted button whose face is turned more than HintInView from straight on is brought round in
// HintTurnFrames display refreshes (about 0.4 s), until its face is HintTurnedTo off straight on:
// plainly the nearest face, the cube still seen in depth.
constexpr float Degree = 0.017453292f;
constexpr float HintInView = 50.0f * Degree;
constexpr float HintTurnedTo = 30.0f * Degree;
constexpr int HintTurnFrames = 24;
// A face seen more aslant than this shows its buttons too thin to mark plainly: the keyboard
// highlight passes them by.
constexpr float HighlightInView = 70.0f * Degree;
// The notice takes the game's name's place in the band above the cube while it shows.
constexpr int NoticePoints = 10;
// The game's name stands as the clock does, in its face and size, its ink clear of the bar.
constexpr int GameNamePoints = 15;
constexpr int GameNameTop = G + 1;
// The deal's code stands at the band's right end, and its note (easy, hard, the day's) at the left
// end, in the notice's size, on the name's line.
constexpr int DealCodePoints = NoticePoints;
constexpr int DealCodeInset = 2;
constexpr int DealCodeTop = GameNameTop + 6;
// The presses and the par stand either side of the clock, in the notices' size, on its line.
constexpr int StripPoints = NoticePoints;
constexpr int StripGap = 28;
constexpr int StripTop = ClockTop + 6;

// Whether the button's face turns toward the eye.
bool facesEye(const Camera& camera, int button) {
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    return dot(frame.normal, camera.eye - frame.origin) > 0.0f;
}

// Whether the button's face is at most `angle` off straight on.
bool inView(const Camera& camera, int button, float angle) {
    return turnToFace(camera, faceFrame(button / ButtonsPerFace).normal, angle).angle == 0.0f;
}

// Whether the keyboard can reach the button: out, and on a face turned toward the player.
bool reachable(const GameContext& ctx, int button) {
    return isButton(button) && ctx.puzzle.buttonState[button] == 0 &&
           inView(ctx.camera, button, HighlightInView);
}

// Where the button's centre is drawn, as the order keys of the keyboard highlight: top to bottom,
// then left to right, then by number for a tie.
std::tuple<int, int, int> screenOrder(const Camera& camera, int button) {
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    const FacePosition place = buttonPosition(button % ButtonsPerFace);
    const auto projection = projectPoint(camera, framePoint(frame, place.s1, place.s2));
    const Point at = projection ? toWindow(camera, *projection) : Point{0, 0};
    return {at.y, at.x, button};
}

// Slow at both ends, so the turn starts and settles smoothly: 0 at 0, 1 at 1.
float eased(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

int pointerPixel(float position) {
    constexpr float Far = 1.0e6f;
    return truncateToInt(std::clamp(position, -Far, Far));
}

// ---- Pressing ----

void GameScreen::dealt(const GameContext& ctx) {
    const ButtonMask start = buttonMaskOf(ctx.puzzle);
    history_.startDeal(start);
    restarted_ = false;
    solver_.request(SolverWorker::Par, ctx.puzzle, start);
    ctx.ui.highlightButton = -1;
    lastHighlight_ = -1;
    positionChanged(ctx);
}

bool GameScreen::resume(const GameContext& ctx, std::vector<ButtonMask> positions,
                        std::size_t current, int presses, bool restarted) {
    if (positions.empty()) {
        return false;
    }
    setButtonStates(ctx.puzzle, positions.front());
    dealt(ctx);
    restarted_ = restarted;
    if (!history_.resume(std::move(positions), current, presses)) {
        return false;
    }
    setButtonStates(ctx.puzzle, history_.positions()[history_.current()]);
    positionChanged(ctx);
    return true;
}

int GameScreen::par() const {
    const std::optional<Solution> answer = solver_.wait(SolverWorker::Par);
    return answer ? answer->presses : -1;
}

std::optional<int> GameScreen::parIfKnown() const {
    const std::optional<Solution> answer = solver_.poll(SolverWorker::Par);
    return answer ? std::optional<int>(answer->presses) : std::nullopt;
}

// Says whether a button began to go in; a press that finds none is drawn at once.
bool GameScreen::pressAt(const GameContext& ctx, GameActions& actions, int x, int y) {
    const int button =
        buttonOf(identifiedItem(actions.pickPixel(x, y), backgroundColour(ctx.scheme)));
    if (isButton(button)) {
        ctx.ui.hotItem = HotItem::Nothing;
        if (startPress(ctx, actions, button)) {
            return true;
        }
    }
    actions.composeFrame();
    return false;
}

bool GameScreen::startPress(const GameContext& ctx, GameActions& actions, int button) {
    if (!isButton(button) || ctx.puzzle.buttonState[button] != 0) {
        return false;
    }
    ctx.puzzle.buttonState[button] = 1;
    animation_ = Animation{Animation::Press, 0, button, 0.0f, 0.0f};
    animationFrame(ctx, actions);
    return true;
}

// The press has ended: the deal's record, and the win.
void GameScreen::endPress(const GameContext& ctx, GameActions& actions, int button) {
    settlePress(ctx.puzzle, button);
    settlePressHeights(ctx.heights, ctx.puzzle, button);
    history_.pressed(buttonMaskOf(ctx.puzzle));
    positionChanged(ctx);
    actions.composeFrame();
    openWinWhenSolved(ctx, actions);
}

void GameScreen::openWinWhenSolved(const GameContext& ctx, GameActions& actions) {
    if (isSolved(ctx.puzzle)) {
        if (ctx.soundOn) {
            ctx.host.playSound();
        }
        actions.openPanel(Screen::Win);
    }
}

void GameScreen::press(const GameContext& ctx, GameActions& actions, int x, int y) {
    // The cells along the bar's edges are open toward the outside in their tests; a press reported
    // off the window (a host's odd event) is on none of them, nor on the cube.
    if (x < 0 || y < 0 || x >= W || y >= H) {
        return;
    }
    if (pressAt(ctx, actions, x, y)) {
        return; // the identification pass found a button, so the press is on none of the bar's
    }
    openWinWhenSolved(ctx, actions);
    ctx.ui.hotItem = HotItem::Nothing;
    for (const ControlArea& control : BarControls) {
        if (control.press().contains(x, y)) {
            pressBarControl(ctx, actions, control.action);
        }
    }
    // Off the buttons, in the cube's zone, the left button turns the cube as the right one does.
    ctx.input.leftHeld = ctx.ui.screenState == Screen::Game &&
                         inCentralZone(static_cast<float>(x), static_cast<float>(y));
}

void GameScreen::pressBarControl(const GameContext& ctx, GameActions& actions,
                                 ControlAction action) {
    switch (action) {
    case ControlAction::OpenQuit:
        actions.openPanel(Screen::Quit);
        break;
    case ControlAction::OpenAbout:
        actions.openPanel(Screen::About);
        break;
    case ControlAction::DealNewGame:
        dealFromCorner(ctx, actions);
        break;
    case ControlAction::OpenHelp:
        openHelp(ctx, actions);
        break;
    case ControlAction::OpenGameSelection:
        actions.openPanel(Screen::GameSelection);
        break;
    case ControlAction::OpenHighScores:
        actions.openPanel(Screen::HighScores);
        break;
    case ControlAction::ClosePanel:
    case ControlAction::QuitProgram:
        break; // a panel's, never the bar's
    }
}

void GameScreen::dealFromCorner(const GameContext& ctx, GameActions& actions) {
    actions.composeFrame();
    drawNewGameCorner(ChromeContext{ctx.canvas, ctx.scheme, ctx.ui, ctx.camera.arcSegments}, true);
    actions.forgetDrawnLooks();
    ctx.ui.hotItem = HotItem::Nothing;
    actions.dealOn();
}

void GameScreen::openHelp(const GameContext& ctx, GameActions& actions) {
    ctx.input.helpGame = ctx.puzzle.currentGame;
    ctx.input.helpReturnState = Screen::Game;
    actions.openPanel(Screen::Help);
}

// ---- Turning ----

void GameScreen::mouseMove(const GameContext& ctx, GameActions& actions, ShiftState shift, int x,
                           int y) {
    const float dx = ctx.input.lastMouseX - static_cast<float>(x);
    const float dy = ctx.input.lastMouseY - static_cast<float>(y);
    if (dx != 0.0f || dy != 0.0f) {
        ctx.ui.highlightButton = -1; // the mouse takes over from the keyboard
    }
    // Ctrl turns the cube at any motion; a mouse button only while it is held, and a drag that
    // turned pauses the hover highlight until it ends, as Ctrl does.
    if (shift.ctrl || ctx.input.rightHeld || ctx.input.leftHeld) {
        if (!shift.ctrl) {
            ctx.input.rightDragging = ctx.input.rightDragging || ctx.input.rightHeld;
            ctx.input.leftDragging = ctx.input.leftDragging || ctx.input.leftHeld;
        }
        if (ctx.ui.hotItem != HotItem::Nothing) {
            ctx.ui.hotItem = HotItem::Nothing;
            actions.drawControlBar(false);
        }
        actions.setCursor(Cursor::Arrow);
        turn(ctx, actions, 0.01f * dx, 0.01f * dy);
    }
}

void GameScreen::turn(const GameContext& ctx, GameActions& actions, float across, float up) {
    orbitCamera(ctx.camera, across, up);
    actions.cameraTurned();
    highlightFollowsTurn(ctx);
}

void GameScreen::highlightFollowsTurn(const GameContext& ctx) {
    if (ctx.ui.highlightButton >= 0 && !facesEye(ctx.camera, ctx.ui.highlightButton)) {
        lastHighlight_ = ctx.ui.highlightButton;
        ctx.ui.highlightButton = -1;
    }
}

// ---- Keys ----

bool GameScreen::keyDown(const GameContext& ctx, GameActions& actions, int virtualKey,
                         ShiftState shift) {
    if (shift.ctrl) {
        switch (virtualKey) {
        case 'Z':
            goTo(ctx, actions, shift.shift ? history_.redo() : history_.undo());
            return true;
        case 'Y':
            goTo(ctx, actions, history_.redo());
            return true;
        case 'R': {
            const std::optional<ButtonMask> start = history_.restart();
            restarted_ = restarted_ || start.has_value();
            goTo(ctx, actions, start);
            return true;
        }
        case 'C':
            actions.copyDealCode();
            return true;
        case 'V':
            actions.playClipboardCode();
            return true;
        default:
            return false;
        }
    }
    switch (virtualKey) {
    case vk::Left:
        turn(ctx, actions, ArrowTurn, 0.0f);
        return true;
    case vk::Right:
        turn(ctx, actions, -ArrowTurn, 0.0f);
        return true;
    case vk::Up:
        turn(ctx, actions, 0.0f, ArrowTurn);
        return true;
    case vk::Down:
        turn(ctx, actions, 0.0f, -ArrowTurn);
        return true;
    case vk::Tab:
        moveHighlight(ctx, !shift.shift);
        actions.refreshFrame(false);
        return true;
    case vk::Space:
    case vk::Enter:
        pressHighlighted(ctx, actions);
        return true;
    case 'H':
        askHint(ctx);
        if (animating()) {
            animationFrame(ctx, actions); // the turn's first frame
        } else {
            actions.refreshFrame(false);
        }
        return true;
    case vk::F1:
        openHelp(ctx, actions);
        return true;
    case vk::F2:
        dealFromCorner(ctx, actions);
        return true;
    case 'D':
        actions.playDailyDeal();
        return true;
    default:
        return false;
    }
}

// The next reachable button after the highlighted one (or the one last pressed by key) in screen
// order, wrapping round; backward for Shift+Tab.
void GameScreen::moveHighlight(const GameContext& ctx, bool forward) {
    const int from = ctx.ui.highlightButton >= 0 ? ctx.ui.highlightButton : lastHighlight_;
    const bool anchored = from >= 0 && facesEye(ctx.camera, from);
    const auto fromKey = anchored ? screenOrder(ctx.camera, from) : std::tuple<int, int, int>{};
    int first = -1;
    int next = -1;
    for (int b = 0; b < ButtonCount; ++b) {
        if (!reachable(ctx, b)) {
            continue;
        }
        const auto key = screenOrder(ctx.camera, b);
        const auto better = [&](int other) {
            return other < 0 || (forward ? key < screenOrder(ctx.camera, other)
                                         : key > screenOrder(ctx.camera, other));
        };
        if (better(first)) {
            first = b;
        }
        if (anchored && (forward ? key > fromKey : key < fromKey) && better(next)) {
            next = b;
        }
    }
    ctx.ui.highlightButton = next >= 0 ? next : first;
    lastHighlight_ = ctx.ui.highlightButton;
}

void GameScreen::pressHighlighted(const GameContext& ctx, GameActions& actions) {
    const int button = ctx.ui.highlightButton >= 0 ? ctx.ui.highlightButton : ctx.ui.hintButton;
    if (!isButton(button) || ctx.puzzle.buttonState[button] != 0) {
        return;
    }
    lastHighlight_ = button;
    ctx.ui.highlightButton = -1;
    ctx.ui.hotItem = HotItem::Nothing;
    startPress(ctx, actions, button);
}

// ---- Undo, redo, restart ----

void GameScreen::goTo(const GameContext& ctx, GameActions& actions,
                      std::optional<ButtonMask> position) {
    if (!position) {
        return;
    }
    ctx.ui.hotItem = HotItem::Nothing;
    setButtonStates(ctx.puzzle, *position);
    animation_ = Animation{Animation::Move, 0, -1, 0.0f, 0.0f};
    animationFrame(ctx, actions);
}

// A hint or a notice about the last position no longer holds; the highlight leaves a button that
// went in.
void GameScreen::positionChanged(const GameContext& ctx) {
    solver_.cancel(SolverWorker::Hint);
    hintWaiting_ = false;
    hintTicks_ = 0;
    ctx.ui.hintButton = -1;
    if (noticeTicks_ > 0) {
        hideNotice(ctx);
    }
    const int highlight = ctx.ui.highlightButton;
    if (highlight >= 0 && ctx.puzzle.buttonState[highlight] != 0) {
        lastHighlight_ = highlight;
        ctx.ui.highlightButton = -1;
    }
}

// ---- The hint ----

void GameScreen::askHint(const GameContext& ctx) {
    if (hintWaiting_) {
        return;
    }
    solver_.request(SolverWorker::Hint, ctx.puzzle, buttonMaskOf(ctx.puzzle));
    hintWaiting_ = true;
    // Most positions are solved within a frame: the hint then shows with the key's own frame, and
    // a harder one at the tick its answer comes.
    if (const std::optional<Solution> answer = solver_.waitFor(SolverWorker::Hint, HintWait)) {
        showHint(ctx, *answer);
    }
}

void GameScreen::showHint(const GameContext& ctx, const Solution& answer) {
    hintWaiting_ = false;
    const int button = answer.firstPress;
    if (!isButton(button)) {
        showNotice(ctx, PlayTextsByLanguage[index(ctx.language)].noSolution);
        return;
    }
    if (inView(ctx.camera, button, HintInView)) {
        lightHint(ctx, button);
        return;
    }
    // The frames come with the display's refreshes; the hint lights as the turn ends.
    animation_ = Animation{Animation::Turn, 0, button, 0.0f, 0.0f};
    animation_.turn =
        turnToFace(ctx.camera, faceFrame(button / ButtonsPerFace).normal, HintTurnedTo);
    animation_.startEye = ctx.camera.eye;
    animation_.startRightPoint = ctx.camera.rightPoint;
}

void GameScreen::lightHint(const GameContext& ctx, int button) {
    ctx.ui.hintButton = button;
    hintTicks_ = HintTicks;
}

// Every frame turns the camera from where the turn began, so the turn ends exactly where one
// rotation by its whole angle would.
void GameScreen::turnFrame(const GameContext& ctx, GameActions& actions, const Animation& turn,
                           int frame) {
    const bool last = frame == HintTurnFrames;
    const float done = last ? 1.0f : eased(static_cast<float>(frame + 1) / HintTurnFrames);
    ctx.camera.eye = turn.startEye;
    ctx.camera.rightPoint = turn.startRightPoint;
    rotateCamera(ctx.camera, ctx.camera.target, turn.turn.axis, turn.turn.angle * done);
    updateCameraBasis(ctx.camera);
    highlightFollowsTurn(ctx);
    if (last) {
        lightHint(ctx, turn.button);
    }
    actions.composeFrame();
}

void GameScreen::tick(const GameContext& ctx) {
    if (hintWaiting_) {
        if (const std::optional<Solution> answer = solver_.poll(SolverWorker::Hint)) {
            showHint(ctx, *answer);
        }
    }
    if (hintTicks_ > 0 && --hintTicks_ == 0) {
        ctx.ui.hintButton = -1;
    }
    if (noticeTicks_ > 0 && --noticeTicks_ == 0) {
        hideNotice(ctx);
    }
}

void GameScreen::leave(const GameContext& ctx) {
    if (noticeTicks_ > 0) {
        hideNotice(ctx);
    }
}

void GameScreen::showSoundNotice(const GameContext& ctx) {
    const PlayTexts& texts = PlayTextsByLanguage[index(ctx.language)];
    showNotice(ctx, ctx.soundOn ? texts.soundOnNotice : texts.soundOffNotice);
}

void GameScreen::showNotice(const GameContext& ctx, std::string_view text) {
    const std::size_t length = std::min(text.size(), notice_.size() - 1);
    std::copy_n(text.begin(), length, notice_.begin());
    notice_[length] = '\0';
    noticeTicks_ = NoticeTicks;
    drawBand(ctx);
    if (!ctx.ui.pickMode) {
        ctx.host.present(ctx.canvas, TopBand);
    }
}

void GameScreen::hideNotice(const GameContext& ctx) {
    noticeTicks_ = 0;
    drawBand(ctx);
    if (!ctx.ui.pickMode) {
        ctx.host.present(ctx.canvas, TopBand);
    }
}

void GameScreen::drawBand(const GameContext& ctx) {
    const Colour background = backgroundColour(ctx.scheme);
    ctx.canvas.setPenColour(background);
    ctx.canvas.setBrushColour(background);
    ctx.canvas.rectangle(TopBand.left, TopBand.top, TopBand.right, TopBand.bottom);
    if (ctx.ui.pickMode) {
        return;
    }
    Vec4 ink = ctx.scheme.faceColour();
    if (noticeTicks_ > 0) {
        const std::string_view text(notice_.data());
        ctx.canvas.setFont("Garamond", NoticePoints, deviceColour(ink));
        ctx.canvas.setBrushStyle(BrushStyle::Clear);
        const int x = (TopBand.left + TopBand.right - ctx.canvas.textWidth(text)) / 2;
        ctx.canvas.textOut(x, TopBand.top + 4, text);
        ctx.canvas.setBrushStyle(BrushStyle::Solid);
    } else {
        // Over an open panel the name dims with the bar, as the clock does.
        if (ctx.ui.screenState != Screen::Game) {
            ink = lerp(ink, ctx.scheme.background(), ctx.ui.barFade);
        }
        drawGameName(ctx.canvas, ctx.puzzle.currentGame, deviceColour(ink));
        drawDealNote(ctx.canvas, dealNote(ctx), deviceColour(ink));
        drawDealCode(ctx.canvas, ctx.puzzle.currentGame, history_.dealStart(), deviceColour(ink));
    }
}

std::string_view GameScreen::dealNote(const GameContext& ctx) const {
    const DealTexts& texts = DealTextsByLanguage[index(ctx.language)];
    if (ctx.puzzle.lastDeal && ctx.puzzle.lastDeal->origin == DealOrigin::Daily) {
        return texts.daily;
    }
    const Difficulty difficulty =
        ctx.puzzle.lastDeal ? ctx.puzzle.lastDeal->difficulty : Difficulty::Normal;
    return difficulty == Difficulty::Normal
               ? std::string_view{}
               : texts.difficulty[static_cast<std::size_t>(difficulty)];
}

void drawPressesAndPar(Canvas& canvas, Language language, int presses, std::optional<int> par,
                       Colour ink) {
    const PlayTexts& texts = PlayTextsByLanguage[index(language)];
    char line[48];
    canvas.setFont("Garamond", StripPoints, ink);
    canvas.setBrushStyle(BrushStyle::Clear);
    std::snprintf(line, sizeof line, texts.pressCount.data(), presses);
    canvas.textOut(W / 2 - StripGap - canvas.textWidth(line), StripTop, line);
    if (!par) {
        std::snprintf(line, sizeof line, "%s", texts.parSought.data());
    } else if (*par < 0) {
        std::snprintf(line, sizeof line, "%s", texts.parNone.data());
    } else {
        std::snprintf(line, sizeof line, texts.par.data(), *par);
    }
    canvas.textOut(W / 2 + StripGap, StripTop, line);
    canvas.setBrushStyle(BrushStyle::Solid);
}

void drawDealCode(Canvas& canvas, Game game, ButtonMask dealStart, Colour ink) {
    const DealCodeText code = dealCodeText({game, dealStart});
    const std::string_view text(code.data());
    canvas.setFont("Garamond", DealCodePoints, ink);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(TopBand.right - DealCodeInset - canvas.textWidth(text), DealCodeTop, text);
    canvas.setBrushStyle(BrushStyle::Solid);
}

void drawDealNote(Canvas& canvas, std::string_view note, Colour ink) {
    if (note.empty()) {
        return;
    }
    canvas.setFont("Garamond", DealCodePoints, ink);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut(TopBand.left + DealCodeInset, DealCodeTop, note);
    canvas.setBrushStyle(BrushStyle::Solid);
}

void drawGameName(Canvas& canvas, Game game, Colour ink) {
    const std::string_view name = gameTraits(game).name;
    canvas.setFont("Garamond", GameNamePoints, ink);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.textOut((TopBand.left + TopBand.right - canvas.textWidth(name)) / 2, GameNameTop, name);
    canvas.setBrushStyle(BrushStyle::Solid);
}

// ---- Hover ----

void GameScreen::hoverTick(const GameContext& ctx, GameActions& actions) {
    if (animating() || ctx.input.ctrlHeld || ctx.input.rightDragging || ctx.input.leftDragging) {
        return;
    }
    const float x = ctx.input.lastMouseX;
    const float y = ctx.input.lastMouseY;
    if (inCentralZone(x, y)) {
        if (ctx.ui.barFade == BarFadeLit) {
            startFade(ctx, actions, BarFadeLit, BarFadeDim);
            return;
        }
        pickHover(ctx, actions);
    } else {
        barHover(ctx, actions, pointerPixel(x), pointerPixel(y));
        if (ctx.ui.barFade == BarFadeDim) {
            startFade(ctx, actions, BarFadeDim, BarFadeLit);
            return;
        }
    }
    endHoverTick(ctx, actions);
}

void GameScreen::endHoverTick(const GameContext& ctx, GameActions& actions) {
    if (ctx.ui.hotItem == HotItem::Nothing) {
        actions.setCursor(Cursor::Arrow);
    }
    actions.refreshFrame(actions.refreshControlBar());
}

void GameScreen::pickHover(const GameContext& ctx, GameActions& actions) {
    const int button =
        buttonOf(identifiedItem(actions.pickPixelInCubeZone(pointerPixel(ctx.input.lastMouseX),
                                                            pointerPixel(ctx.input.lastMouseY)),
                                backgroundColour(ctx.scheme)));
    ctx.ui.hotItem = HotItem::Nothing;
    if (isButton(button) && ctx.puzzle.buttonState[button] == 0) {
        ctx.ui.hotItem = buttonItem(button);
        actions.setCursor(Cursor::Hand);
    }
}

void GameScreen::barHover(const GameContext& ctx, GameActions& actions, int x, int y) {
    ctx.ui.hotItem = barControlAt(x, y);
    if (ctx.ui.hotItem != HotItem::Nothing) {
        actions.setCursor(Cursor::Hand);
    }
}

// The bar's fade moves in AnimationSteps frames and ends on `to`; the hover tick that began it
// ends with it.
void GameScreen::startFade(const GameContext& ctx, GameActions& actions, float from, float to) {
    animation_ = Animation{Animation::Fade, 0, -1, from, to};
    animationFrame(ctx, actions);
}

// ---- Animations ----

// Each animation draws frames 0 ... AnimationSteps - 1, then one more call ends it in its final
// state, a display refresh after its last frame, as the player has always seen it.
void GameScreen::animationFrame(const GameContext& ctx, GameActions& actions) {
    const int frame = animation_.frame++;
    const bool last =
        frame == (animation_.kind == Animation::Turn ? HintTurnFrames : AnimationSteps);
    const float step = static_cast<float>(frame) / AnimationSteps;
    const Animation animation = animation_;
    if (last) {
        animation_ = {};
    }
    switch (animation.kind) {
    case Animation::None:
        break;
    case Animation::Press:
        if (last) {
            endPress(ctx, actions, animation.button);
        } else {
            pressFrameHeights(ctx.heights, ctx.puzzle, animation.button, 1.0f - step);
            actions.composeFrame();
        }
        break;
    case Animation::Move:
        if (last) {
            settleHeights(ctx.heights, ctx.puzzle);
            positionChanged(ctx);
        } else {
            transitionHeights(ctx.heights, ctx.puzzle, step);
        }
        actions.composeFrame();
        break;
    case Animation::Fade:
        if (last) {
            ctx.ui.barFade = animation.to;
            endHoverTick(ctx, actions);
        } else {
            ctx.ui.barFade = animation.from + static_cast<float>(frame) *
                                                  (animation.to - animation.from) / AnimationSteps;
            actions.drawControlBar(false);
            actions.drawClock(true);
            actions.present();
        }
        break;
    case Animation::Turn:
        turnFrame(ctx, actions, animation, frame);
        break;
    }
}

} // namespace plix
