#pragma once

#include "engine/camera.h"
#include "platform/controls/form_events.h"
#include "platform/drawing/canvas.h"
#include "platform/host/host.h"
#include "puzzle/press_history.h"
#include "puzzle/puzzle.h"
#include "puzzle/solver_worker.h"
#include "render/button_heights.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"
#include "screens/control_areas.h"
#include "screens/layout.h"
#include "screens/play_texts.h"
#include "screens/texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// Input bookkeeping of the game screen.
struct InputState {
    bool clickArmed = true;     // a left press in the game screen acts only while set
    bool ctrlHeld = false;      // hover detection pauses while Ctrl is down
    bool rightHeld = false;     // dragging with the right button turns the cube
    bool rightDragging = false; // it has turned since the press: hover pauses until the release
    // A left press in the cube's zone that pressed no button turns the cube as the right button
    // does, until its release.
    bool leftHeld = false;
    bool leftDragging = false;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
    std::string keyBuffer; // decimal virtual-key codes typed since the last reset
    Screen helpReturnState = Screen::Game;
    Game helpGame = Game::Alfa;
};

// Everything the game screen reads and changes. The form builds one for each call.
struct GameContext {
    Canvas& canvas;
    UiState& ui;
    InputState& input;
    Puzzle& puzzle;
    ButtonHeights& heights; // as drawn
    Camera& camera;
    const ColourScheme& scheme;
    Host& host;
    Language language;
    bool soundOn = true; // the win sound plays
};

// The frame work the form shares between the screens, and the screens the game screen opens.
class GameActions {
public:
    // Clears the background cross, draws the cube, presents and refreshes the clock.
    virtual void composeFrame() = 0;
    // Composes the frame unless the window already shows it; a bar drawn anew is still presented.
    virtual void refreshFrame(bool barDrawn) = 0;
    virtual void drawControlBar(bool newGamePressed) = 0;
    // Draws the bar unless the canvas already holds it as it would be drawn now; says whether it
    // drew.
    virtual bool refreshControlBar() = 0;
    virtual void drawClock(bool force) = 0;
    // Copies the whole client area to the window.
    virtual void present() = 0;
    // The bar and the frame must be drawn anew: something else drew over them.
    virtual void forgetDrawnLooks() = 0;
    virtual void setCursor(Cursor cursor) = 0;
    // The identification image of the game screen, with and without the control bar.
    virtual Colour pickPixel(int x, int y) = 0;
    virtual Colour pickPixelInCubeZone(int x, int y) = 0;
    // The camera turned; the frame is composed once the events waiting are delivered.
    virtual void cameraTurned() = 0;
    virtual void openPanel(Screen screen) = 0;
    // A new game of the same variant, animated in.
    virtual void dealOn() = 0;
    // The current game's deal of the day, animated in.
    virtual void playDailyDeal() = 0;
    // Puts the deal's code on the clipboard; plays the code the clipboard holds.
    virtual void copyDealCode() = 0;
    virtual void playClipboardCode() = 0;

protected:
    ~GameActions() = default;
};

// The game screen: the cube's buttons, turning the cube and the control bar's controls, by mouse
// and by keyboard; the deal's presses with undo, redo and restart; the hint.
class GameScreen {
public:
    // With background the solver searches on a thread of its own (the window); without, an answer
    // is worked out when it is first needed (scripted runs, which must repeat exactly).
    explicit GameScreen(bool background) : solver_(background) {}

    // A new deal lies on the puzzle: nothing to undo, no presses, its par is sought.
    void dealt(const GameContext& ctx);
    // A kept deal's record is taken up: the buttons go to its current position, and a deal
    // restarted before stays so. A record that play could not have left leaves the deal at its
    // start: returns false.
    bool resume(const GameContext& ctx, std::vector<ButtonMask> positions, std::size_t current,
                int presses, bool restarted);
    // A left press at (x, y), acted on only while the click is armed.
    void press(const GameContext& ctx, GameActions& actions, int x, int y);
    // The pointer moved from the last stored position to (x, y), with Ctrl as given.
    void mouseMove(const GameContext& ctx, GameActions& actions, ShiftState shift, int x, int y);
    // A key in the game screen; says whether the key was the game's.
    bool keyDown(const GameContext& ctx, GameActions& actions, int virtualKey, ShiftState shift);
    // Every 20 ms tick, before hover: a hint's answer arriving and the hint's time running out.
    void tick(const GameContext& ctx);
    // The 20 ms hover tick: the hover item under the pointer and the control bar's fade.
    void hoverTick(const GameContext& ctx, GameActions& actions);
    // A panel opens over the game: a notice over the cube goes.
    void leave(const GameContext& ctx);
    // Says for a while over the cube that the sound went on or off.
    void showSoundNotice(const GameContext& ctx);
    // The band above the cube: the game's name, or for a while the no-solution notice; cleared to
    // the background in the identification pass. Drawn with the clock, in its ink.
    void drawBand(const GameContext& ctx);

    // A press, an undo, redo or restart, the bar's fade or the turn to a hinted button is under
    // way; the form runs its next frame with animationFrame(), the last of which ends it.
    bool animating() const { return animation_.kind != Animation::None; }
    void animationFrame(const GameContext& ctx, GameActions& actions);

    // A hint's answer awaited, or a hint or notice counting down its ticks: every tick matters.
    // The par, until it comes, is looked for at every tick too.
    bool counting() const {
        return hintWaiting_ || hintTicks_ > 0 || noticeTicks_ > 0 || !parIfKnown();
    }

    // Shows a line over the cube for a while in the game's name's place (Windows-1250).
    void showNotice(const GameContext& ctx, std::string_view text);

    int presses() const { return history_.presses(); }
    // The deal was restarted from its start (Ctrl+R) since it was dealt.
    bool restarted() const { return restarted_; }
    // The fewest presses that solve the deal from its start; -1 when none do.
    int par() const;
    // The same without waiting: nothing while it is still being worked out.
    std::optional<int> parIfKnown() const;
    const PressHistory& history() const { return history_; }

private:
    // An animation under way: its kind, the frame it draws next, and what it moves.
    struct Animation {
        enum Kind { None, Press, Move, Fade, Turn };
        Kind kind = None;
        int frame = 0;
        int button = -1;   // Press: the button going in; Turn: the hinted button
        float from = 0.0f; // Fade: the bar's fade at its start and end
        float to = 0.0f;
        CameraTurn turn{}; // Turn: the whole turn, from the camera as it began
        Vec4 startEye{};
        Vec4 startRightPoint{};
    };

    bool pressAt(const GameContext& ctx, GameActions& actions, int x, int y);
    // Begins the press of a button that is out; says whether it began.
    bool startPress(const GameContext& ctx, GameActions& actions, int button);
    void endPress(const GameContext& ctx, GameActions& actions, int button);
    void openWinWhenSolved(const GameContext& ctx, GameActions& actions);
    void pickHover(const GameContext& ctx, GameActions& actions);
    void barHover(const GameContext& ctx, GameActions& actions, int x, int y);
    void startFade(const GameContext& ctx, GameActions& actions, float from, float to);
    void endHoverTick(const GameContext& ctx, GameActions& actions);

    void turn(const GameContext& ctx, GameActions& actions, float across, float up);
    // The highlight leaves a button whose face the turned camera no longer sees.
    void highlightFollowsTurn(const GameContext& ctx);
    void moveHighlight(const GameContext& ctx, bool forward);
    void pressHighlighted(const GameContext& ctx, GameActions& actions);
    // Goes to a position of the deal's record, the buttons moving there as in a game switch.
    void goTo(const GameContext& ctx, GameActions& actions, std::optional<ButtonMask> position);
    void positionChanged(const GameContext& ctx);
    void askHint(const GameContext& ctx);
    // Shows the hint at once when its button faces the player, else begins the turn to it.
    void showHint(const GameContext& ctx, const Solution& answer);
    void lightHint(const GameContext& ctx, int button);
    void turnFrame(const GameContext& ctx, GameActions& actions, const Animation& turn, int frame);
    void hideNotice(const GameContext& ctx);
    void openHelp(const GameContext& ctx, GameActions& actions);
    void dealFromCorner(const GameContext& ctx, GameActions& actions);
    void pressBarControl(const GameContext& ctx, GameActions& actions, ControlAction action);

    // The band's note beside the game's name: the difficulty or the day's deal, or nothing.
    std::string_view dealNote(const GameContext& ctx) const;

    PressHistory history_;
    bool restarted_ = false;
    mutable SolverWorker solver_;   // asking for an answer may wait for it, or work it out
    bool hintWaiting_ = false;      // a hint was asked for and its answer has not come
    int hintTicks_ = 0;             // ticks the shown hint stays
    int noticeTicks_ = 0;           // ticks the notice stays
    std::array<char, 96> notice_{}; // its text, ended by a zero
    int lastHighlight_ = -1; // where Tab goes on from after the highlighted button was pressed
    Animation animation_;
};

// The band above the cube, between the top corners: the clock's strip mirrored.
constexpr Rect TopBand{6 * GridUnit, GridUnit + 1, ClientWidth - 6 * GridUnit, FrameMargin};

// The clock's strip below the cube, where its reading stands, and the presses and par beside it.
constexpr Rect ClockStrip{6 * GridUnit, ClientHeight - GridUnit - 30, ClientWidth - 6 * GridUnit,
                          ClientHeight - GridUnit - 1};
constexpr int ClockLeft = ClientWidth / 2 - 20;
constexpr int ClockTop = ClientHeight - 45;

// Writes the presses so far to the clock's left and the deal's par to its right (nothing: still
// being worked out; -1: no solution), smaller than the clock, in its ink.
void drawPressesAndPar(Canvas& canvas, Language language, int presses, std::optional<int> par,
                       Colour ink);

// Writes the game's name centred in the top band, in the clock's face and size.
void drawGameName(Canvas& canvas, Game game, Colour ink);

// Writes the deal's note (its difficulty when easy or hard, or that it is the day's deal) at the
// left of the top band, as the code stands at its right; an empty note writes nothing.
void drawDealNote(Canvas& canvas, std::string_view note, Colour ink);

// Writes the deal's code at the right of the top band, smaller, in the same ink.
void drawDealCode(Canvas& canvas, Game game, ButtonMask dealStart, Colour ink);

// The pixel a pointer position falls in. Positions far off the window, however large, stay far off
// without overflowing.
int pointerPixel(float position);

} // namespace plix
