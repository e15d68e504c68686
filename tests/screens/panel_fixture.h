/*
 * Lets a panel screen be drawn and pressed without a window, and keeps what it did for a test to
 * inspect. PanelTest joins the canvas, scheme and interface state of the chrome fixture with a
 * host, the form's controls and a score table into one PanelContext. A test sets the state it
 * needs, calls context(), hands the result to a draw or press function, and then looks at the
 * pixels, the recorded texts, the host's count or the recorded actions.
 */
#pragma once

#include "chrome_fixture.h"
#include "screens/panel.h"

#include <string>
#include <vector>

namespace plix::test {

// A host that only counts what it is asked to show.
class CountingHost final : public Host {
public:
    void present(const Canvas&, Rect) override { ++presents; }
    void setControls(ControlLayer&) override {}
    void setCursor(Cursor) override {}
    double localTime() override { return 0.0; }
    // Fixed at the epoch, so the calendar tiles of the game selection show day 1 on every run.
    std::int64_t calendarSeconds() override { return 0; }
    void playSound() override {}
    bool copyText(std::string_view) override { return true; }
    void terminate() override {}
    bool fingersPlay() const override { return fingers; }

    int presents = 0;
    bool fingers = false;
};

// Records what a press asks of the form.
class RecordingActions final : public PanelActions {
public:
    void closePanelTo(Screen screen) override {
        calls.push_back("close to " + std::to_string(reportedNumber(screen)));
    }
    // The argument is dropped, so a recorded "record" does not tell which value was passed.
    void recordResult(bool) override { calls.push_back("record"); }
    void chooseGame(Game game) override {
        calls.push_back("choose " + std::to_string(index(game)));
    }
    void openHelpFromSelection(Game game) override {
        calls.push_back("help " + std::to_string(index(game)));
    }
    void closeHelp() override { calls.push_back("close help"); }
    void closeWelcome() override { calls.push_back("close welcome"); }
    void quitProgram() override { calls.push_back("quit"); }
    void chooseDifficulty(Difficulty difficulty) override {
        calls.push_back("difficulty " + std::to_string(static_cast<int>(difficulty)));
    }
    void chooseDailyDeal(Game game) override {
        calls.push_back("daily " + std::to_string(index(game)));
    }
    void copyShareLine() override { calls.push_back("share"); }
    void chooseLanguage(Language language) override {
        calls.push_back("language " + std::to_string(index(language)));
    }
    void switchSound() override { calls.push_back("sound"); }
    void showStatistics(bool shown) override {
        calls.push_back(shown ? "statistics" : "back to scores");
    }

    std::vector<std::string> calls;
};

// A panel screen on a bare canvas, in "Béta" colours (the first game dealt), its texts recorded.
class PanelTest : public ChromeTest {
protected:
    // The loader is borrowed and may be null; a derived test that passes one has to keep it alive
    // while the controls may use it.
    explicit PanelTest(PictureLoader* pictures = nullptr) : controls(&text, pictures) {
        blendScheme(scheme, Game::Beta, Game::Beta, 0.0f);
    }

    // Build it anew after changing helpGame or language. The game being played is fixed at Beta
    // here.
    PanelContext context() {
        return PanelContext{canvas, scheme,     ui,       6.0f,     host,       controls,
                            scores, Game::Beta, helpGame, language, ClockText{}};
    }

    CountingHost host;
    FormControls controls;
    HighScoreTable scores;
    Game helpGame = Game::Beta;
    Language language = Language::Hungarian;
};

} // namespace plix::test
