#pragma once

#include "engine/camera.h"
#include "platform/canvas.h"
#include "platform/form_events.h"
#include "platform/host.h"
#include "puzzle/puzzle.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"

#include <string>

namespace plix {

// Input bookkeeping of the game screen.
struct InputState {
    bool clickArmed = true; // a left press in the game screen acts only while set
    bool ctrlHeld = false;  // hover detection pauses while Ctrl is down
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
    std::string keyBuffer; // decimal virtual-key codes typed since the last reset
    int helpReturnState = 0;
    int helpGame = 0;
};

// Everything the game screen reads and changes. The form builds one for each call.
struct GameContext {
    Canvas& canvas;
    UiState& ui;
    InputState& input;
    Puzzle& puzzle;
    TKamera& camera;
    const ColourScheme& scheme;
    Host& host;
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
    virtual void openPanel(int screen) = 0;
    // A new game of the same variant, animated in.
    virtual void dealOn() = 0;

protected:
    ~GameActions() = default;
};

// The game screen: the cube's buttons, turning the cube and the control bar's controls.
class GameScreen {
public:
    // A left press at (x, y), acted on only while the click is armed.
    void press(const GameContext& ctx, GameActions& actions, int x, int y);
    // The pointer moved from the last stored position to (x, y), with Ctrl as given.
    void mouseMove(const GameContext& ctx, GameActions& actions, ShiftState shift, int x, int y);
    // The 20 ms hover tick: the hover item under the pointer and the control bar's fade.
    void hoverTick(const GameContext& ctx, GameActions& actions);

private:
    void pressAt(const GameContext& ctx, GameActions& actions, int x, int y);
    void pickHover(const GameContext& ctx, GameActions& actions);
    void barHover(const GameContext& ctx, GameActions& actions, int x, int y);
    void fadeBar(const GameContext& ctx, GameActions& actions, float from, float to);
};

// The pixel a pointer position falls in. Positions far off the window, however large, stay far off
// without overflowing.
int pointerPixel(float position);

} // namespace plix
