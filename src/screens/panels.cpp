/*
 * Binds each panel's free functions to its screen state in one compile-time table, so a caller can
 * draw, press or hover-test a panel knowing only the state. panelScreen finds the entry; the
 * pointers that may be null must be tested before a call. The geometry tests take the panel's
 * inset in grid units and the point in client pixels.
 */
#include "screens/about_screen.h"
#include "screens/control_areas.h"
#include "screens/control_bar.h"
#include "screens/credits_screen.h"
#include "screens/help_screen.h"
#include "screens/layout.h"
#include "screens/panel.h"
#include "screens/quit_screen.h"
#include "screens/score_screen.h"
#include "screens/selection_screen.h"
#include "screens/statistics_screen.h"
#include "screens/welcome_screen.h"
#include "screens/win_screen.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

// An identification pass is the panel's own draw routine run in pick mode, presenting nothing.
template <auto Draw> void identificationPassOf(const PanelContext& ctx) {
    // Not closing, so the elements are drawn; not presenting, so this call leaves the
    // identification colours on the canvas without copying them to the window.
    Draw(ctx, false, false);
}

// In screen-state order.
constexpr std::array PanelScreens{std::to_array<PanelScreen>({
    {Screen::About, drawAboutScreen, pressAboutScreen, drawAboutBox, nullptr, nullptr, nullptr},
    {Screen::Quit, drawQuitScreen, pressQuitScreen, nullptr, nullptr, nullptr, quitHoverTest},
    {Screen::GameSelection, drawGameSelection, pressGameSelection, drawGamesCorner,
     identificationPassOf<drawGameSelection>, selectionSelectable, nullptr},
    {Screen::HighScores, drawScoreScreen, pressScoreScreen, drawScoresCorner,
     identificationPassOf<drawScoreScreen>, scoreSelectable, nullptr},
    {Screen::Help, drawHelpScreen, pressHelpScreen, drawHelpCorner, nullptr, nullptr, nullptr},
    {Screen::Welcome, drawWelcomeScreen, pressWelcomeScreen, nullptr, nullptr, nullptr, nullptr},
    {Screen::Statistics, drawStatisticsScreen, pressStatisticsScreen, drawScoresCorner, nullptr,
     nullptr, nullptr},
    {Screen::Credits, drawCreditsScreen, pressCreditsScreen, nullptr, nullptr, nullptr, nullptr},
    {Screen::Win, drawWinScreen, pressWinScreen, nullptr, identificationPassOf<drawWinScreen>,
     winSelectable, nullptr},
})};

} // namespace

void PanelContext::present() const {
    host.present(canvas, Rect{0, 0, W, H});
}

// Matches the state field, not the position, so reordering the table does not change the result.
// The table is static, so the pointer stays valid.
const PanelScreen* panelScreen(Screen state) {
    for (const PanelScreen& panel : PanelScreens) {
        if (panel.state == state) {
            return &panel;
        }
    }
    return nullptr;
}

bool onCloseCell(int inset, long long x, long long y) {
    return closeCell(inset).hover.contains(x, y);
}

// At inset 2 the bound is 3 * 18 = 54, so x runs from 55 to W - 56, which leaves out 55 pixels on
// either side.
bool insidePanel(int inset, long long x, long long y) {
    return (inset + 1) * G < x && x < W - (inset + 1) * G - 1 && (inset + 1) * G < y &&
           y < H - (inset + 1) * G - 1;
}

} // namespace plix
