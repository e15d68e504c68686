// A soak run over every screen: the whole game, headless and in-process, takes a seeded random
// stream of events — pointer moves, Ctrl turns, presses on the cube's buttons, on the bar's corners
// and cells, on every panel's close cell, tiles and controls, keys (the credits code among them),
// typed text in and outside Windows-1250, waits, close requests — and after every single event the
// game's invariants are checked. A failure prints the seed, the event's number and the events that
// led to it, so the run can be repeated exactly.
//
//   plix_soak [--events N] [--seed S]
#include "app/app.h"
#include "engine/projection.h"
#include "platform/headless/headless_host.h"
#include "platform/image_files/bmp.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/text/text_engine.h"
#include "render/cube.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

constexpr std::array Screens{
    Screen::Game, Screen::About,   Screen::Quit, Screen::GameSelection, Screen::HighScores,
    Screen::Help, Screen::Credits, Screen::Win,  Screen::Welcome,       Screen::Statistics};

// The places worth pressing and hovering on each screen, beside random points. A new screen or
// element is one row here.
struct Place {
    Screen screen;
    Point at;
};

constexpr Place Places[] = {
    // The control bar: quit cell, about cell, and the four corners.
    {Screen::Game, {424, 8}},
    {Screen::Game, {8, 424}},
    {Screen::Game, {405, 40}},
    {Screen::Game, {28, 28}},
    {Screen::Game, {28, 405}},
    {Screen::Game, {405, 405}},
    {Screen::About, {315, 117}},
    {Screen::Quit, {297, 135}},
    {Screen::Quit, {160, 280}},
    {Screen::Quit, {272, 280}},
    {Screen::GameSelection, {352, 81}},
    {Screen::GameSelection, {126, 155}},
    {Screen::GameSelection, {126, 206}},
    {Screen::GameSelection, {126, 257}},
    {Screen::GameSelection, {126, 308}},
    {Screen::GameSelection, {307, 155}},
    {Screen::GameSelection, {307, 206}},
    {Screen::GameSelection, {307, 257}},
    {Screen::GameSelection, {307, 308}},
    {Screen::HighScores, {352, 81}},
    {Screen::HighScores, {320, 114}}, // the way to the statistics
    {Screen::Statistics, {387, 45}},
    {Screen::Help, {387, 45}},
    {Screen::Help, {130, 140}}, // a rule text
    {Screen::Help, {216, 220}}, // the picture
    {Screen::Credits, {315, 117}},
    {Screen::Credits, {216, 200}}, // a label
    {Screen::Win, {315, 117}},
    {Screen::Win, {216, 273}}, // the score-list button
    {Screen::Win, {200, 238}}, // the name box
};

// The items the hover item may be on each screen besides nothing. The game screen's cube buttons
// are checked on their own: only an out button can be hot.
constexpr HotItem GameHotIds[] = {HotItem::CloseBox,    HotItem::NewGameCorner,
                                  HotItem::GamesCorner, HotItem::ScoresCorner,
                                  HotItem::HelpCorner,  HotItem::AboutBox};
constexpr HotItem CloseBoxOnly[] = {HotItem::CloseBox};
constexpr HotItem QuitHotIds[] = {HotItem::CloseBox, HotItem::QuitYes, HotItem::QuitNo};
constexpr HotItem SelectionHotIds[] = {HotItem::CloseBox,
                                       gameTile(Game::Alfa),
                                       gameTile(Game::Beta),
                                       gameTile(Game::Gamma),
                                       gameTile(Game::Omega),
                                       gameHelpTile(Game::Alfa),
                                       gameHelpTile(Game::Beta),
                                       gameHelpTile(Game::Gamma),
                                       gameHelpTile(Game::Omega),
                                       dailyTile(Game::Alfa),
                                       dailyTile(Game::Beta),
                                       dailyTile(Game::Gamma),
                                       dailyTile(Game::Omega),
                                       difficultyItem(Difficulty::Easy),
                                       difficultyItem(Difficulty::Normal),
                                       difficultyItem(Difficulty::Hard)};
constexpr HotItem WinHotIds[] = {HotItem::CloseBox, HotItem::ScoreListButton, HotItem::ShareItem};
constexpr HotItem ScoresHotIds[] = {HotItem::CloseBox, HotItem::StatisticsItem};

struct HotIds {
    Screen screen;
    std::span<const HotItem> ids;
};

constexpr HotIds HotIdsByScreen[] = {
    {Screen::Game, GameHotIds},         {Screen::About, CloseBoxOnly},
    {Screen::Quit, QuitHotIds},         {Screen::GameSelection, SelectionHotIds},
    {Screen::HighScores, ScoresHotIds}, {Screen::Help, CloseBoxOnly},
    {Screen::Credits, CloseBoxOnly},    {Screen::Win, WinHotIds},
    {Screen::Statistics, CloseBoxOnly},
};

// The one screen that shows each of the form's controls, by the start of its name. A control with
// no row here fails the run, so every new control gets one.
struct ControlHome {
    std::string_view namePrefix;
    Screen screen;
};

constexpr ControlHome ControlHomes[] = {
    {"Nev", Screen::Win},      {"ScrollBox2", Screen::Credits}, {"Label", Screen::Credits},
    {"szabaly", Screen::Help}, {"ScrollBox1", Screen::Help},    {"Image1", Screen::Help},
};

// Typed texts as the window delivers them, UTF-8 before conversion: plain, Hungarian, characters
// Windows-1250 cannot hold, malformed bytes, control characters, and more than the name box holds.
constexpr std::string_view TypedTexts[] = {
    "a",
    "Anonymous",
    "\xC3\x96"
    "d\xC3\xB6n",
    "\xC3\x81RV\xC3\x8DZT\xC5\xB0R\xC5\x90 T\xC3\x9CK\xC3\x96RF\xC3\x9AR\xC3\x93G\xC3\x89P",
    "\xE6\xBC\xA2\xE5\xAD\x97",
    "\xF0\x9F\x98\x80x",
    "\xC3\xA9\xFF\xC3",
    "\t\n\r",
    "0123456789abcdefghijklmnopqrstuvwxyz",
    " ",
};

constexpr std::string_view CreditsLetters = "LANTERN";

// Virtual keys worth sending: letters and digits, the modifiers, the editing keys, the keys of play
// (with Ctrl held now and then: undo, redo, restart).
constexpr int Keys[] = {'A',
                        'L',
                        'N',
                        'T',
                        'E',
                        'R',
                        'X',
                        'Z',
                        'H',
                        'Y',
                        '0',
                        '7',
                        '9',
                        vk::Backspace,
                        vk::Enter,
                        vk::Shift,
                        vk::Control,
                        vk::Escape,
                        vk::Tab,
                        vk::Space,
                        35,
                        36,
                        37,
                        38,
                        39,
                        40,
                        46,
                        112,
                        113,
                        255,
                        0};

// What happens next: each is one event the form receives, checked on its own.
struct Event {
    enum class Kind { Move, Down, Up, KeyDown, KeyUp, Text, Wait, Close, Resize, ArrangeWin };
    Kind kind = Kind::Wait;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    ShiftState shift;
    int key = 0;
    int milliseconds = 0;
    std::string text;

    static Event of(Kind kind) {
        Event event;
        event.kind = kind;
        return event;
    }
    static Event pointer(Kind kind, Point at, MouseButton button, ShiftState shift) {
        Event event = of(kind);
        event.x = at.x;
        event.y = at.y;
        event.button = button;
        event.shift = shift;
        return event;
    }
    static Event keyEvent(Kind kind, int key, ShiftState shift) {
        Event event = of(kind);
        event.key = key;
        event.shift = shift;
        return event;
    }
};

// The event as a line of a scripted run, near enough to replay it by hand.
std::string describe(const Event& event) {
    std::ostringstream line;
    const char* button = event.button == MouseButton::Left    ? " left"
                         : event.button == MouseButton::Right ? " right"
                                                              : " middle";
    switch (event.kind) {
    case Event::Kind::Move:
        line << "move " << event.x << ' ' << event.y;
        break;
    case Event::Kind::Down:
        line << "down " << event.x << ' ' << event.y << button;
        break;
    case Event::Kind::Up:
        line << "up " << event.x << ' ' << event.y << button;
        break;
    case Event::Kind::KeyDown:
        line << "keydown " << event.key;
        break;
    case Event::Kind::KeyUp:
        line << "keyup " << event.key;
        break;
    case Event::Kind::Text:
        line << "type " << event.text.size() << " bytes";
        break;
    case Event::Kind::Wait:
        line << "wait " << event.milliseconds;
        break;
    case Event::Kind::Close:
        line << "close";
        break;
    case Event::Kind::Resize:
        line << "resize";
        break;
    case Event::Kind::ArrangeWin:
        line << "arrange a winning press";
        break;
    }
    line << (event.shift.ctrl ? " ctrl" : "") << (event.shift.shift ? " shift" : "");
    return line.str();
}

class Soak {
public:
    Soak(std::uint64_t seed, std::filesystem::path folder)
        : random_(seed), folder_(std::move(folder)), scoreFile_(folder_ / ScoreFileName) {
        std::string error;
        text_ = TextEngine::create(error);
        if (!text_) {
            throw std::runtime_error(error);
        }
        language_ = Languages[seed % LanguageCount];
        start();
    }

    ~Soak() { stop(); }
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Sends one event and checks the game after it; an empty text means every invariant held.
    std::string step() {
        if (pending_.empty()) {
            plan();
        }
        const Event event = pending_.front();
        pending_.pop_front();
        remember(describe(event));
        deliver(event);
        if (host_->terminated()) {
            // The quit screen's yes ended the program: start it again on the same score file.
            ++restarts_;
            pending_.clear();
            stop();
            start();
        }
        return check();
    }

    const std::deque<std::string>& history() const { return history_; }
    std::string state() const { return app_->stateJson(); }
    int restarts() const { return restarts_; }
    long wins() const { return wins_; }
    const std::array<long, 17>& visits() const { return visits_; }

private:
    void start() {
        const std::int64_t calendar = 1'772'359'200 + restarts_ * 3600; // 2026-03-01 10:00 UTC on
        host_ = std::make_unique<HeadlessHost>(static_cast<double>(calendar) / 86400.0, calendar);
        AppSettings settings;
        settings.language = language_;
        settings.scoreFile = scoreFile_;
        app_ = std::make_unique<App>(*host_, text_.get(), settings, &pictures_);
        host_->attach(*app_);
        app_->activate();
        app_->repaint();
        finishAnimation(*app_);
        ctrlDown_ = false;
    }

    void stop() {
        app_.reset();
        host_.reset();
    }

    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    Point randomPoint() {
        if (chance(0.02)) {
            // Far off the window, as a captured pointer can be.
            constexpr int Far[] = {INT_MIN, -100000, -1, 433, 100000, INT_MAX};
            return {Far[uniform(0, 5)], Far[uniform(0, 5)]};
        }
        if (chance(0.1)) {
            return {uniform(-40, 472), uniform(-40, 472)};
        }
        return {uniform(0, 432), uniform(0, 432)};
    }

    // A place of the screen now shown, moved by a few pixels so that the edges of each region are
    // crossed too.
    Point placeOnScreen() {
        std::vector<Point> here;
        for (const Place& place : Places) {
            if (place.screen == app_->ui().screenState) {
                here.push_back(place.at);
            }
        }
        if (app_->ui().screenState == Screen::Game) {
            for (int b = 0; b < ButtonCount; ++b) {
                if (const auto at = buttonPixel(b)) {
                    here.push_back(*at);
                }
            }
        }
        if (here.empty()) {
            return randomPoint();
        }
        const Point at =
            here[static_cast<std::size_t>(uniform(0, static_cast<int>(here.size()) - 1))];
        const int jitter = chance(0.3) ? 4 : 0;
        return {at.x + uniform(-jitter, jitter), at.y + uniform(-jitter, jitter)};
    }

    std::optional<Point> buttonPixel(int button) const {
        const auto frame = faceFrame(button / ButtonsPerFace);
        const auto place = buttonPosition(button % ButtonsPerFace);
        const auto projection = projectPoint(app_->camera(), framePoint(frame, place.s1, place.s2));
        if (!projection) {
            return std::nullopt;
        }
        return toWindow(app_->camera(), *projection);
    }

    ShiftState shift() { return ShiftState{ctrlDown_, chance(0.05)}; }

    MouseButton button() {
        const int which = uniform(0, 19);
        return which == 0   ? MouseButton::Right
               : which == 1 ? MouseButton::Middle
                            : MouseButton::Left;
    }

    void queueMove(Point at) {
        pending_.push_back(Event::pointer(Event::Kind::Move, at, MouseButton::Left, shift()));
    }
    void queueWait(int milliseconds) {
        Event wait = Event::of(Event::Kind::Wait);
        wait.milliseconds = milliseconds;
        pending_.push_back(wait);
    }
    void queuePress(Point at, MouseButton which) {
        pending_.push_back(Event::pointer(Event::Kind::Down, at, which, shift()));
        pending_.push_back(Event::pointer(Event::Kind::Up, at, which, shift()));
    }
    void queueKey(int key, ShiftState state) {
        const Event down = Event::keyEvent(Event::Kind::KeyDown, key, state);
        pending_.push_back(down);
        Event up = down;
        up.kind = Event::Kind::KeyUp;
        up.shift.ctrl = state.ctrl && key != vk::Control;
        pending_.push_back(up);
    }

    // Chooses the next event, or a short run of them that belong together.
    void plan() {
        const int roll = uniform(0, 999);
        if (roll < 250) {
            queueMove(randomPoint());
        } else if (roll < 350) {
            queueMove(placeOnScreen());
        } else if (roll < 500) {
            // Hover, so the screen sees the element, then press it.
            const Point at = placeOnScreen();
            queueMove(at);
            queueWait(uniform(20, 45));
            queuePress(at, button());
        } else if (roll < 570) {
            const Point at = randomPoint();
            const int half = uniform(0, 9);
            if (half < 8) {
                queuePress(at, button());
            } else {
                // A press or a release alone, as when the other half happened outside the window.
                pending_.push_back(Event::pointer(half == 8 ? Event::Kind::Down : Event::Kind::Up,
                                                  at, button(), shift()));
            }
        } else if (roll < 620) {
            // Ctrl goes down or up, and turns follow while it is down.
            pending_.push_back(
                Event::keyEvent(ctrlDown_ ? Event::Kind::KeyUp : Event::Kind::KeyDown, vk::Control,
                                ShiftState{!ctrlDown_, false}));
        } else if (roll < 700) {
            queueKey(Keys[uniform(0, static_cast<int>(std::size(Keys)) - 1)], shift());
        } else if (roll < 720) {
            typeCreditsCode();
        } else if (roll < 770) {
            Event text = Event::of(Event::Kind::Text);
            if (chance(0.1)) {
                // Raw bytes, whatever a host might pass on.
                for (int i = uniform(1, 12); i > 0; --i) {
                    text.text += static_cast<char>(uniform(0, 255));
                }
            } else {
                text.text = TypedTexts[uniform(0, static_cast<int>(std::size(TypedTexts)) - 1)];
            }
            pending_.push_back(text);
        } else if (roll < 940) {
            queueWait(chance(0.02) ? uniform(500, 3000) : uniform(0, 100));
        } else if (roll < 960) {
            pending_.push_back(Event::of(Event::Kind::Close));
        } else if (roll < 970) {
            pending_.push_back(Event::of(Event::Kind::Resize));
        } else if (roll < 976 && app_->ui().screenState == Screen::Game) {
            pending_.push_back(Event::of(Event::Kind::ArrangeWin));
        } else {
            queueWait(20);
        }
    }

    // Ctrl, then L A N T E R N; now and then with another key somewhere in it.
    void typeCreditsCode() {
        queueKey(vk::Control, ShiftState{true, false});
        const int intruder = chance(0.3) ? uniform(0, 6) : -1;
        for (int i = 0; i < static_cast<int>(CreditsLetters.size()); ++i) {
            if (i == intruder) {
                queueKey('X', {});
            }
            queueKey(CreditsLetters[static_cast<std::size_t>(i)], {});
        }
        ctrlDown_ = false;
    }

    void deliver(const Event& event) {
        App& app = *app_;
        switch (event.kind) {
        case Event::Kind::Move:
            app.mouseMove(event.shift, event.x, event.y);
            break;
        case Event::Kind::Down:
            app.mouseDown(event.button, event.shift, event.x, event.y);
            break;
        case Event::Kind::Up:
            app.mouseUp(event.button, event.shift, event.x, event.y);
            break;
        case Event::Kind::KeyDown:
            if (event.key == vk::Control) {
                ctrlDown_ = true;
            }
            app.keyDown(event.key, event.shift);
            break;
        case Event::Kind::KeyUp:
            if (event.key == vk::Control) {
                ctrlDown_ = false;
            }
            app.keyUp(event.key, event.shift);
            break;
        case Event::Kind::Text:
            app.textInput(event.text);
            break;
        case Event::Kind::Wait:
            host_->waitMilliseconds(event.milliseconds);
            break;
        case Event::Kind::Close:
            app.closeRequested();
            break;
        case Event::Kind::Resize:
            app.resize();
            break;
        case Event::Kind::ArrangeWin:
            arrangeWinningPress();
            break;
        }
        // As the loop runs them: an animation's frames before the next event and the batch's frame.
        finishAnimation(app);
        app.batchEnd();
        ++visits_[std::min(index(app.ui().screenState), visits_.size() - 1)];
    }

    // Leaves the deal one press from solved, as a player who nearly has it: a visible button out
    // and one other button in, chosen so that under the game's own rules the press leaves only one
    // in. The press itself is queued after it.
    void arrangeWinningPress() {
        Puzzle& puzzle = app_->puzzle();
        for (int b = 0; b < ButtonCount; ++b) {
            const auto at = buttonPixel(b);
            if (!at ||
                app_->pickPixel(at->x, at->y) != static_cast<Colour>(IdentificationBase + b)) {
                continue;
            }
            for (int partner = 0; partner < ButtonCount; ++partner) {
                if (buttonItem(partner) == app_->ui().hotItem) {
                    continue; // a lit button pushed in behind the game's back would be the soak's
                              // fault
                }
                Puzzle trial = puzzle;
                trial.buttonState.fill(0);
                trial.buttonState[partner] = partner == b ? 0 : 1;
                Puzzle pressed = trial;
                if (partner == b || !pressButton(pressed, b) || !isSolved(pressed)) {
                    continue;
                }
                puzzle = trial;
                settleHeights(app_->buttonHeights(), puzzle);
                pending_.push_front(Event::pointer(Event::Kind::Up, *at, MouseButton::Left, {}));
                pending_.push_front(Event::pointer(Event::Kind::Down, *at, MouseButton::Left, {}));
                ++wins_;
                return;
            }
        }
    }

    void remember(std::string line) {
        history_.push_back(std::move(line));
        if (history_.size() > 40) {
            history_.pop_front();
        }
    }

    std::string check() const {
        const UiState& ui = app_->ui();
        const Puzzle& puzzle = app_->puzzle();
        if (std::find(Screens.begin(), Screens.end(), ui.screenState) == Screens.end()) {
            return "the screen state is " + std::to_string(reportedNumber(ui.screenState));
        }
        if (countDrawnIn(app_->buttonHeights()) == ButtonCount) {
            return "all 24 buttons are in";
        }
        for (int b = 0; b < ButtonCount; ++b) {
            if (puzzle.buttonState[b] > 1) {
                return "button " + std::to_string(b) + " has state " +
                       std::to_string(puzzle.buttonState[b]);
            }
            const float height = app_->buttonHeights()[b];
            if (!(height >= 0.0f && height <= 1.0f)) {
                return "button " + std::to_string(b) + " has height " + std::to_string(height);
            }
        }
        for (const int lit : {ui.highlightButton, ui.hintButton}) {
            if (lit < -1 || lit >= ButtonCount) {
                return "button " + std::to_string(lit) + " is lit by the keyboard or a hint";
            }
        }
        if (!(ui.barFade >= BarFadeLit && ui.barFade <= BarFadeDim)) {
            return "the bar's fade is " + std::to_string(ui.barFade);
        }
        if (const std::string hot = checkHotItem(); !hot.empty()) {
            return hot;
        }
        if (const std::string controls = checkControls(); !controls.empty()) {
            return controls;
        }
        return checkScoreFile();
    }

    std::string checkHotItem() const {
        const UiState& ui = app_->ui();
        if (ui.hotItem == HotItem::Nothing) {
            return {};
        }
        if (const int button = buttonOf(ui.hotItem);
            ui.screenState == Screen::Game && button >= 0) {
            if (app_->puzzle().buttonState[button] != 0) {
                return "pushed-in button " + std::to_string(button) + " is hot";
            }
            return {};
        }
        for (const HotIds& row : HotIdsByScreen) {
            if (row.screen == ui.screenState &&
                std::find(row.ids.begin(), row.ids.end(), ui.hotItem) != row.ids.end()) {
                return {};
            }
        }
        return "hot item " + std::to_string(static_cast<int>(ui.hotItem)) + " on screen " +
               std::to_string(reportedNumber(ui.screenState));
    }

    std::string checkControls() const {
        for (const Control* control : app_->controls().layer.controls()) {
            if (!control->visible()) {
                continue;
            }
            const ControlHome* home = nullptr;
            for (const ControlHome& row : ControlHomes) {
                if (control->name().starts_with(row.namePrefix)) {
                    home = &row;
                }
            }
            if (home == nullptr) {
                return "control " + std::string(control->name()) + " has no row in ControlHomes";
            }
            if (home->screen != app_->ui().screenState) {
                return "control " + std::string(control->name()) + " is visible on screen " +
                       std::to_string(reportedNumber(app_->ui().screenState));
            }
        }
        return {};
    }

    // The file always holds a whole table, the same the game has in memory; before the first
    // recorded win there is none and the game has the default table.
    std::string checkScoreFile() const {
        std::error_code error;
        if (!std::filesystem::exists(scoreFile_, error)) {
            return app_->scores() == defaultScoreTable()
                       ? std::string()
                       : "the scores changed but no score file was written";
        }
        std::ifstream file(scoreFile_, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                               std::istreambuf_iterator<char>()};
        if (bytes.size() != ScoreFileSize) {
            return "the score file has " + std::to_string(bytes.size()) + " bytes";
        }
        HighScoreTable table;
        if (const std::string damage = parseScoreFile(bytes, table); !damage.empty()) {
            return "the score file does not load: " + damage;
        }
        if (!(table == app_->scores())) {
            return "the score file differs from the table in memory";
        }
        return {};
    }

    std::mt19937_64 random_;
    std::filesystem::path folder_;
    std::filesystem::path scoreFile_;
    std::unique_ptr<TextEngine> text_;
    BmpFileLoader pictures_; // the help pictures beside the program
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<App> app_;
    std::deque<Event> pending_;
    std::deque<std::string> history_;
    std::array<long, 17> visits_{};
    Language language_ = Language::Hungarian;
    int restarts_ = 0;
    long wins_ = 0;
    bool ctrlDown_ = false;
};

// A long run tells how far it has come.
constexpr std::uint64_t ProgressEvery = 100000;

bool parseNumber(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

int run(int argc, char** argv) {
    std::uint64_t events = 20000;
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--events" && hasValue && parseNumber(argv[i + 1], events)) {
            ++i;
        } else if (option == "--seed" && hasValue && parseNumber(argv[i + 1], seed)) {
            ++i;
        } else {
            std::cerr << "usage: plix_soak [--events N] [--seed S]\n";
            return 2;
        }
    }
    // The score file is flushed to the disk at every save; in memory that costs nothing.
    std::error_code noShm;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", noShm)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto folder = base / ("plix-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::cout << "soak: seed " << seed << ", " << events << " events" << std::endl;
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    {
        Soak soak(seed, folder);
        for (std::uint64_t n = 1; n <= events; ++n) {
            if (n % ProgressEvery == 0) {
                std::cout << "soak: " << n << " events" << std::endl;
            }
            if (const std::string failure = soak.step(); !failure.empty()) {
                std::cout << "soak: FAILED after event " << n << " of seed " << seed << ": "
                          << failure << "\nthe events before it, oldest first:\n";
                for (const std::string& line : soak.history()) {
                    std::cout << "  " << line << '\n';
                }
                std::cout << "state: " << soak.state() << '\n';
                status = 1;
                break;
            }
        }
        if (status == 0) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::cout << "soak: seed " << seed << ", " << events
                      << " events, every invariant held (" << soak.wins() << " wins arranged, "
                      << soak.restarts() << " restarts after quitting, "
                      << static_cast<long>(seconds) << " s)\n";
            std::cout << "soak: events ending on each screen:";
            for (const Screen state : Screens) {
                std::cout << ' ' << reportedNumber(state) << ':' << soak.visits()[index(state)];
            }
            std::cout << '\n';
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}

} // namespace
} // namespace plix

int main(int argc, char** argv) {
    try {
        return plix::run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "plix_soak: " << failure.what() << '\n';
        return 1;
    }
}
