// The form's side of the panel screens: opening them, their hover tick, and what their presses
// ask of the game.
#include "app/app.h"
#include "render/identification.h"
#include "screens/control_bar.h"
#include "screens/layout.h"

namespace plix {
namespace {

Colour backgroundColour(const ColourScheme& scheme) {
    return deviceColour(scheme.background());
}

} // namespace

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
                        clock_.elapsedText(),
                        gameScreen_.presses(),
                        ui_.screenState == screen::Win ? gameScreen_.par() : -1,
                        clock_.beyondShownTime(),
                        typingRefused_};
}

// The panel opens over the last game frame: the bar dims, the control that opened it shows
// pressed, and the panel is drawn and presented.
void App::openPanel(int screen) {
    const PanelScreen* panel = panelScreen(screen);
    if (panel == nullptr) {
        return;
    }
    gameScreen_.leave(gameContext());
    ui_.screenState = screen;
    ui_.barFade = BarFadeDim;
    ui_.hotItem = hot::Nothing;
    typingRefused_ = false;
    if (screen == plix::screen::Win) { // the parameter hides the namespace here
        keysOfWinningPress_ = keysDown_;
    }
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
        const int x = pointerPixel(input_.lastMouseX);
        const int y = pointerPixel(input_.lastMouseY);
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

void App::chooseGame(Game game) {
    ui_.screenState = screen::Game;
    ui_.hotItem = hot::Nothing;
    puzzle_.currentGame = game;
    initSettings();
    startSwitchTransition();
    input_.clickArmed = false;
}

void App::openHelpFromSelection(Game game) {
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
    keepGame(); // the page has no end at which the form goes
    host_.terminate();
}

} // namespace plix
