#pragma once

#include "app/frame_looks.h"
#include "engine/camera.h"
#include "engine/projector.h"
#include "engine/surfaces.h"
#include "platform/controls/form_events.h"
#include "platform/drawing/canvas.h"
#include "platform/files/kept_settings.h"
#include "platform/host/host.h"
#include "puzzle/game_clock.h"
#include "puzzle/kept_game.h"
#include "puzzle/puzzle.h"
#include "render/button_heights.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"
#include "scores/score_keeper.h"
#include "scores/statistics_file.h"
#include "screens/form_controls.h"
#include "screens/game_screen.h"
#include "screens/panel.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plix {

// What the player chose in the game, for the front end to keep for the next start.
struct PlayerChoice {
    std::optional<Language> language; // chosen on the about panel, or none
    bool soundOn = true;
};

// What the command line and the program's setting decide before the form is made.
struct AppSettings {
    Language language = Language::Hungarian;
    bool soundOn = true;
    // Called as the player chooses a language or switches the sound.
    std::function<void(const PlayerChoice&)> keepChoice;
    std::filesystem::path scoreFile = ScoreFileName;
    // Work that would change nothing is skipped: a hover tick that would find everything as the
    // last one left it, and a redraw of a control bar that looks as it did.
    bool skipUnchangedWork = true;
    // The window searches solutions on a thread of its own, so no frame waits for one; scripted
    // runs work them out when asked, so they repeat exactly.
    bool solveInBackground = false;
    // The window saves a win on a thread of its own, since a save waits for another game's save
    // as long as that takes; scripted runs and the browser page save at once.
    bool saveInBackground = false;
    // A first start (neither a score file nor kept settings in the folder) opens the welcome. The
    // window and the page do; scripted runs only when asked, so they start as they always have.
    bool welcomeOnFirstStart = false;
    // The game in progress is kept beside the scores as the game ends and continued at the next
    // start, and the statistics are read and saved there. The window and the page do; scripted
    // runs only when asked, so they repeat exactly (their statistics count the run alone).
    bool keepGame = false;
    // A deal's code to play instead of a new deal or the kept game (--deal, the page's ?deal=).
    std::optional<std::string> dealCode;
};

// The game in progress, kept beside the score file.
constexpr const char* KeptGameFileName = "plix.game";

// The form: owns every piece of the game's state and answers the host's events.
class App final : public FormEvents, private PanelActions, private GameActions {
public:
    // The help screen's pictures are read with pictureLoader; without one they are reported
    // missing.
    App(Host& host, TextDrawer* text, const AppSettings& settings = {},
        PictureLoader* pictureLoader = nullptr);
    // Finishes a save under way before the game ends, telling the player when it has to wait.
    ~App() override;

    // FormEvents
    void activate() override;
    void repaint() override;
    void resize() override;
    void closeRequested() override;
    void mouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void mouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    void mouseMove(ShiftState shift, int x, int y) override;
    void keyDown(int virtualKey, ShiftState shift) override;
    void keyUp(int virtualKey, ShiftState shift) override;
    void textInput(std::string_view text) override;
    void clockTick() override;
    void hoverTick() override;
    std::uint64_t quietMilliseconds() override;
    void batchEnd() override;
    bool animating() const override;
    void animationFrame() override;
    Point fingerTarget(int x, int y, int reach) const override;
    std::string stateJson() const override;

    // Keeps the game in progress for the next start; a won game leaves nothing to continue.
    void keepGame();
    const UiState& ui() const { return ui_; }
    const Puzzle& puzzle() const { return puzzle_; }
    Puzzle& puzzle() { return puzzle_; }
    const ButtonHeights& buttonHeights() const { return buttonHeights_; }
    ButtonHeights& buttonHeights() { return buttonHeights_; }
    const Camera& camera() const { return camera_; }
    const Canvas& canvas() const { return canvas_; }
    const ColourScheme& scheme() const { return scheme_; }
    const InputState& input() const { return input_; }
    const FormControls& controls() const { return controls_; }
    const HighScoreTable& scores() const { return scores_; }
    const Statistics& statistics() const { return statistics_.shown(); }
    PlayerChoice playerChoice() const { return {chosenLanguage_, soundOn_}; }
    // The cursor the player sees: a control's own over a visible control, else the form's.
    Cursor cursor() const;

    // Draws the identification image of the game screen and reads the pixel at (x, y).
    Colour pickPixel(int x, int y) override;
    // The same for a point inside the cube's zone, which the control bar never covers.
    Colour pickPixelInCubeZone(int x, int y) override;

private:
    // PanelActions
    void closePanelTo(Screen screen) override;
    void recordResult(bool showScores) override;
    void chooseGame(Game game) override;
    void chooseDifficulty(Difficulty difficulty) override;
    void chooseDailyDeal(Game game) override;
    void copyShareLine() override;
    void openHelpFromSelection(Game game) override;
    void closeHelp() override;
    void closeWelcome() override;
    void quitProgram() override;
    void chooseLanguage(Language language) override;
    void switchSound() override;
    void showStatistics(bool shown) override;

    // GameActions
    void composeFrame() override;
    void refreshFrame(bool barDrawn) override;
    void drawControlBar(bool newGamePressed) override;
    bool refreshControlBar() override;
    void drawClock(bool force) override;
    // Clears the frame's background, draws the cube, the band and the clock, and shows it all.
    void composeWholeFrame();
    // Draws the frame over the last one where only the cube may have changed; says whether it
    // could.
    bool composeOverLastFrame();
    // Draws the clock into the canvas (see drawClock) without showing it; says whether it drew.
    bool paintClock(bool force);
    void present() override;
    void forgetDrawnLooks() override;
    void setCursor(Cursor cursor) override;
    void cameraTurned() override;
    void openPanel(Screen screen) override;
    void dealOn() override;
    void playDailyDeal() override;
    void copyDealCode() override;
    void playClipboardCode() override;

    // What the start plays instead of a new deal: the code asked for, else the kept game.
    void startChosenGame();
    bool continueKeptGame();
    // Plays the position a code names; a text that is no code is told to the player (from: where
    // it came from, for standard error) and the game goes on.
    bool playCode(std::string_view text, std::string_view from);
    void playPosition(Game game, ButtonMask position);
    // The deal on the cube is left for another: counted as played when a button was pressed in
    // it. Called before each new deal is laid out.
    void countDealLeft();
    // The deal on the cube is won: counted once, with its time, presses and par, and for the day's
    // deal under its day.
    void countWin();
    void saveStatistics(bool wait);

    // With daily the first deal is the current game's deal of the day.
    void initSettings(bool daily = false);
    // The name offered at the last start, from the kept settings.
    void loadKeptSettings();
    void keepOfferedName();
    void showCursor();

    FrameLook frameLook() const;
    BackdropLook backdropLook() const;
    // The game-switch transition: the buttons move to the new deal's heights as the colours blend
    // from the last game's to this one's.
    void startSwitchTransition();
    void switchFrame();
    void drawCube();
    BarLook barLook(bool newGamePressed) const;

    // With resetHeights every button is drawn fully out first; otherwise the heights keep their
    // values for the switch transition to move.
    // With daily the current game's deal of the day is laid out instead of a new deal.
    void dealNewGame(bool resetHeights, bool daily = false);
    // Whether the deal just won may enter the ten best times: only a normal deal dealt at
    // random, never restarted.
    bool winCountsForRecords() const;
    // The day's deal's result as the player shares it, in UTF-8.
    std::string shareLine() const;
    bool panelKey(const PanelScreen& panel, int virtualKey);

    GameContext gameContext();
    PanelContext panelContext();
    void pressInPanel(const PanelScreen& panel, int x, int y);
    void panelHoverTick(const PanelScreen& panel);
    void blinkCaret();
    void refreshControls();
    TickInputs tickInputs();

    Host& host_;
    Canvas canvas_;
    FormControls controls_;
    UiState ui_;
    InputState input_;
    GameScreen gameScreen_;
    Puzzle puzzle_;
    ButtonHeights buttonHeights_{}; // as drawn, moved by the animations
    Camera camera_;
    ColourScheme scheme_;
    FaceCellMask cellMask_{};
    // The cube's projections in the composed frame and in the identification pass, each reused by
    // the next pass of its kind while the camera and the button heights stay the same.
    ProjectionTape frameTape_;
    ProjectionTape pickTape_;
    GameClock clock_;
    HighScoreTable scores_;
    ScoreKeeper scoreKeeper_;
    Cursor cursor_ = Cursor::Arrow;
    Point pointer_; // where the pointer last was, over a control or not
    Language language_ = Language::Hungarian;
    std::optional<Language> chosenLanguage_;
    bool soundOn_ = true;
    std::function<void(const PlayerChoice&)> keepChoice_;
    int caretTicks_ = 0;
    unsigned controlsRevision_ = 0; // counts changes of what the controls show
    bool skipUnchangedWork_;
    std::optional<TickInputs> settled_; // what the last tick left unchanged
    // How the control bar on the canvas looks; forgotten whenever anything else may have drawn
    // over it (a pressed control, a panel, a cleared canvas).
    std::optional<BarLook> barOnCanvas_;
    // How the game frame in the window looks; forgotten as the bar's is.
    std::optional<FrameLook> frameOnScreen_;
    bool turnPending_ = false; // the camera turned since the last composed frame
    // How the background, band and clock of the last composed frame looked, and the box around
    // its cube; none when anything else drew on the canvas since or the window needs it whole.
    std::optional<BackdropLook> backdropOnCanvas_;
    Rect cubeOnCanvas_;
    // What was drawn since the last frame and taken from the canvas's own account meanwhile.
    Rect drawnBetweenFrames_;
    // The last text typed held characters Windows-1250 cannot, and the win panel says so.
    bool typingRefused_ = false;
    // Keys that are down; those down as the win panel opened belong to the press that won, so
    // their repeats and their text never reach the name box.
    std::bitset<256> keysDown_;
    std::bitset<256> keysOfWinningPress_;
    // The key last gone down was not the focused control's: the text it brings is dropped.
    bool dropKeyText_ = false;
    KeptSettings keptSettings_;
    DayNumber dealDay_ = 0;    // the day of the last deal of the day laid out
    bool shareCopied_ = false; // the win panel's share line went to the clipboard
    std::filesystem::path keptGamePath_;
    bool keepGame_;
    StatisticsKeeper statistics_;
    bool dealCounted_ = false; // the deal on the cube was counted already (won, or left)
    std::optional<std::string> startCode_;
    // The presses and the par beside the clock as last drawn.
    struct StripLook {
        int presses = 0;
        std::optional<int> par;
        bool operator==(const StripLook&) const = default;
    };
    StripLook stripLook() const;
    std::optional<StripLook> stripShown_;
    bool welcomeOnFirstStart_;
    bool welcomeAfterSwitch_ = false;
    int switchFrame_ = -1; // the game switch's next frame; -1 when none is under way
    // What follows the game switch under way: a new deal's bar and frame drawn at rest, then the
    // high scores.
    bool redrawAfterSwitch_ = false;
    bool scoresAfterSwitch_ = false;
    bool startupPending_ = true;
    bool firstPaintPending_ = true;
};

} // namespace plix
