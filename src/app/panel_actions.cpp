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
                        ui_.screenState == Screen::Win ? gameScreen_.par() : -1,
                        clock_.beyondShownTime(),
                        typingRefused_,
                        puzzle_.difficulty,
                        dayOf(host_.localTime()),
                        ui_.screenState == Screen::Win && puzzle_.lastDeal &&
                            puzzle_.lastDeal->origin == DealOrigin::Daily,
                        shareCopied_,
                        soundOn_,
                        &statistics_.shown()};
}

// The panel opens over the last game frame: the bar dims, the control that opened it shows
// pressed, and the panel is drawn and presented.
void App::openPanel(Screen screen) {
    const PanelScreen* panel = panelScreen(screen);
    if (panel == nullptr) {
        return;
    }
    gameScreen_.leave(gameContext());
    ui_.screenState = screen;
    ui_.barFade = BarFadeDim;
    ui_.hotItem = HotItem::Nothing;
    typingRefused_ = false;
    shareCopied_ = false;
    if (screen == Screen::Win) {
        keysOfWinningPress_ = keysDown_;
        countWin();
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
void App::closePanelTo(Screen screen) {
    const PanelScreen* panel = panelScreen(ui_.screenState);
    ui_.screenState = screen;
    ui_.hotItem = HotItem::Nothing;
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
        ui_.hotItem = HotItem::Nothing;
        if (onCloseCell(inset, x, y)) {
            ui_.hotItem = HotItem::CloseBox;
            setCursor(Cursor::Hand);
        }
        if (panel.identificationPass != nullptr && insidePanel(inset, x, y)) {
            const HotItem item = identifiedItem(
                readIdentification(canvas_, ui_, x, y, [&] { panel.identificationPass(ctx); }),
                backgroundColour(scheme_));
            ui_.hotItem = panel.selectable(item) ? item : HotItem::Nothing;
            if (ui_.hotItem != HotItem::Nothing) {
                setCursor(Cursor::Hand);
            }
        }
        if (panel.hoverTest != nullptr) {
            if (const HotItem item = panel.hoverTest(x, y); item != HotItem::Nothing) {
                ui_.hotItem = item;
                setCursor(Cursor::Hand);
            }
        }
    }
    if (ui_.hotItem == HotItem::Nothing) {
        setCursor(Cursor::Arrow);
    }
    panel.draw(ctx, false, true);
}

void App::chooseGame(Game game) {
    ui_.screenState = Screen::Game;
    ui_.hotItem = HotItem::Nothing;
    countDealLeft(); // under the game it was played in
    puzzle_.currentGame = game;
    initSettings();
    startSwitchTransition();
    input_.clickArmed = false;
}

void App::chooseDailyDeal(Game game) {
    ui_.screenState = Screen::Game;
    ui_.hotItem = HotItem::Nothing;
    countDealLeft(); // under the game it was played in
    puzzle_.currentGame = game;
    initSettings(true);
    startSwitchTransition();
    input_.clickArmed = false;
}

// The statistics read what other games saved meanwhile as they open.
void App::showStatistics(bool shown) {
    if (shown) {
        saveStatistics(false);
    }
    // The two panels differ in size: the one that goes is cleared from the frame first.
    closePanelTo(Screen::Game);
    openPanel(shown ? Screen::Statistics : Screen::HighScores);
}

void App::copyShareLine() {
    if (ui_.screenState != Screen::Win || !puzzle_.lastDeal ||
        puzzle_.lastDeal->origin != DealOrigin::Daily) {
        return;
    }
    host_.copyText(shareLine());
    shareCopied_ = true;
    settled_.reset();
    if (const PanelScreen* win = panelScreen(Screen::Win)) {
        win->draw(panelContext(), false, true);
    }
}

void App::openHelpFromSelection(Game game) {
    input_.helpReturnState = Screen::GameSelection;
    input_.helpGame = game;
    ui_.screenState = Screen::Help;
    ui_.hotItem = HotItem::Nothing;
    forgetDrawnLooks();
    drawHelpCorner(ChromeContext{canvas_, scheme_, ui_, camera_.arcSegments}, true);
    blendScheme(scheme_, puzzle_.currentGame, game, 1.0f);
    if (const PanelScreen* help = panelScreen(Screen::Help)) {
        help->draw(panelContext(), false, true);
    }
    input_.clickArmed = false;
}

void App::closeHelp() {
    forgetDrawnLooks();
    ui_.hotItem = HotItem::Nothing;
    if (const PanelScreen* help = panelScreen(Screen::Help)) {
        help->draw(panelContext(), true, true);
    }
    if (input_.helpReturnState == Screen::GameSelection) {
        blendScheme(scheme_, puzzle_.currentGame, input_.helpGame, 0.0f);
        drawControlBar(false);
        ui_.screenState = Screen::GameSelection;
        if (const PanelScreen* selection = panelScreen(Screen::GameSelection)) {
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

// The language takes every screen at once: the about panel where it was chosen, and the rule texts
// and credits the next time they show.
void App::chooseLanguage(Language language) {
    language_ = language;
    chosenLanguage_ = language;
    controls_.setLanguage(language);
    if (const PanelScreen* panel = panelScreen(ui_.screenState)) {
        panel->draw(panelContext(), false, true);
    }
    if (keepChoice_) {
        keepChoice_(playerChoice());
    }
}

void App::switchSound() {
    soundOn_ = !soundOn_;
    if (ui_.screenState == Screen::Game) {
        gameScreen_.showSoundNotice(gameContext());
    } else if (ui_.screenState == Screen::About) {
        panelScreen(Screen::About)->draw(panelContext(), false, true);
    }
    if (keepChoice_) {
        keepChoice_(playerChoice());
    }
}

} // namespace plix
