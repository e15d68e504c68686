#pragma once

#include "platform/host/host.h"
#include "puzzle/daily_deal.h"
#include "puzzle/game_clock.h"
#include "scores/score_table.h"
#include "scores/statistics.h"
#include "screens/form_controls.h"
#include "screens/frame.h"
#include "screens/texts.h"

namespace plix {

// Everything a panel screen reads and draws with. The form builds one for each call.
struct PanelContext {
    Canvas& canvas;
    const ColourScheme& scheme;
    UiState& ui;
    float arcSegments;
    Host& host;
    FormControls& controls;
    const HighScoreTable& scores;
    Game currentGame;
    Game helpGame; // the game whose rules the help screen shows
    Language language;
    ClockText elapsed;
    int presses = 0;            // made in the deal the win screen shows
    int par = -1;               // the fewest that solve it; -1 when not known
    bool tooLongToRank = false; // the win took longer than the clock shows, 99:59
    bool typingRefused = false; // the last text typed held characters the name cannot
    Difficulty difficulty = Difficulty::Normal; // of the deals to come
    DayNumber today = 0;
    bool dailyWon = false;    // the win screen shows a win of the day's deal
    bool shareCopied = false; // its share line went to the clipboard
    bool soundOn = true;
    const Statistics* statistics = nullptr; // none: nothing counted

    ChromeContext chrome() const { return {canvas, scheme, ui, arcSegments}; }
    int inset() const { return panelInset(ui.screenState); }
    // Copies the whole client area to the window.
    void present() const;
};

// What a press in a panel asks of the form. The form does the work that reaches beyond the panel:
// the game, the other screens, the program.
class PanelActions {
public:
    // Sets the screen, clears the panel, redraws the bar and the game frame, and disarms the click
    // so the press that closed the panel does not also press the cube under it.
    virtual void closePanelTo(Screen screen) = 0;
    // The win screen: records the time under the name typed, deals on, and with showScores opens
    // the high-score list.
    virtual void recordResult(bool showScores) = 0;
    virtual void chooseGame(Game game) = 0;
    // The deals to come are of this difficulty; the deal on the cube stays.
    virtual void chooseDifficulty(Difficulty difficulty) = 0;
    // Plays the game's deal of the day.
    virtual void chooseDailyDeal(Game game) = 0;
    // The win screen: the share line of the day's deal goes to the clipboard.
    virtual void copyShareLine() = 0;
    virtual void openHelpFromSelection(Game game) = 0;
    virtual void closeHelp() = 0;
    // Closes the welcome for good: it does not open at the next start.
    virtual void closeWelcome() = 0;
    virtual void quitProgram() = 0;
    // The about panel's choices, applied at once and kept for the next start.
    virtual void chooseLanguage(Language language) = 0;
    virtual void switchSound() = 0;
    // Opens the statistics from the high-score list, or goes back to the list.
    virtual void showStatistics(bool shown) = 0;

protected:
    ~PanelActions() = default;
};

// The operations every panel screen offers; the form dispatches through one table of them.
struct PanelScreen {
    Screen state;
    // Draws the panel (and presents it when asked); with closing it only clears the panel square
    // and hides the panel's controls.
    void (*draw)(const PanelContext& ctx, bool closing, bool present);
    // A left press at (x, y).
    void (*press)(const PanelContext& ctx, PanelActions& actions, int x, int y);
    // The control bar's control drawn pressed while the screen is open, or null.
    void (*drawOpeningControl)(const ChromeContext& ctx, bool pressed);
    // Draws only the selectable elements in identification colours (the ui's pick mode is set by
    // the caller), or null when the panel has none; `selectable` names the items it can give.
    void (*identificationPass)(const PanelContext& ctx);
    bool (*selectable)(HotItem item);
    // The panel's own geometric hover tests: an item, or HotItem::Nothing; null when it has none.
    HotItem (*hoverTest)(int x, int y);
};

// The panel screen of a screen state, or null for the game screen and unknown states.
const PanelScreen* panelScreen(Screen state);

// Whether (x, y) lies on the close cell of the panel at inset (grid units).
bool onCloseCell(int inset, long long x, long long y);

// Whether (x, y) lies strictly inside the panel's inner square, where identification passes look.
bool insidePanel(int inset, long long x, long long y);

} // namespace plix
