// Measures what the hint shows on fresh deals. For each game it starts the whole game headless,
// one fresh game per deal (each started a second after the last, so each deals anew, the camera at
// its start-up view), presses H and looks at the result: whether the hinted button then faces the
// player (its face within 50 degrees of straight on, and the identification pass finding the button
// at its centre), how many pixels of the window H changed, and the contrast of the mark against the
// button's top inside it and the face around it. The Tab highlight's mark is measured the same way.
//
//   hint_measure [--deals N]
#include "app/app.h"
#include "app/command_line.h"
#include "engine/projection.h"
#include "platform/drawing/window_size.h"
#include "platform/headless/headless_host.h"
#include "platform/loop/loop_scheduler.h"
#include "platform/text/text_engine.h"
#include "render/button.h"
#include "render/cube.h"
#include "tools/edge_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

constexpr std::string_view GameNames[GameCount] = {"Alfa", "Beta", "Gamma", "Omega"};
// Where the game selection's tile of each game is pressed, after its corner opened it.
constexpr Point GamesCorner{30, 40};
constexpr Point GameTiles[GameCount] = {{126, 155}, {126, 206}, {126, 257}, {126, 308}};
constexpr double InViewDegrees = 50.0;

// A whole game in one process, started at its own second.
class Run {
public:
    Run(TextDrawer* text, const std::filesystem::path& folder, std::int64_t secondsOn)
        : start_(startTime()), host_(start_.localDays + static_cast<double>(secondsOn) / 86400.0,
                                     start_.calendarSeconds + secondsOn) {
        AppSettings settings;
        settings.scoreFile = folder / ScoreFileName;
        app_ = std::make_unique<App>(host_, text, settings);
        host_.attach(*app_);
        app_->activate();
        app_->repaint();
        finishAnimation(*app_);
    }

    App& app() { return *app_; }

    // The pointer comes to the place, rests a hover tick there and presses.
    void click(Point at) {
        app_->mouseMove({}, at.x, at.y);
        host_.waitMilliseconds(20);
        app_->mouseDown(MouseButton::Left, {}, at.x, at.y);
        finishAnimation(*app_);
        app_->mouseUp(MouseButton::Left, {}, at.x, at.y);
        finishAnimation(*app_);
        host_.waitMilliseconds(40);
    }
    void key(int virtualKey) {
        app_->keyDown(virtualKey, {});
        finishAnimation(*app_);
        app_->keyUp(virtualKey, {});
        app_->batchEnd();
        finishAnimation(*app_);
    }
    void wait(int milliseconds) { host_.waitMilliseconds(milliseconds); }

    // The window as the player sees it.
    std::vector<Colour> window() const {
        std::vector<Colour> pixels;
        pixels.reserve(static_cast<std::size_t>(ClientWidth * ClientHeight));
        for (int y = 0; y < ClientHeight; ++y) {
            for (int x = 0; x < ClientWidth; ++x) {
                pixels.push_back(host_.window().pixel(x, y));
            }
        }
        return pixels;
    }

private:
    static StartTime startTime() {
        StartTime time;
        parseLocalTime("2026-03-01T10:00:00", time);
        return time;
    }

    StartTime start_;
    HeadlessHost host_;
    std::unique_ptr<App> app_;
};

// The clock's strip below the cube, where the time moves on while the hint goes out.
constexpr Rect ClockStrip{108, 385, 325, 414};

bool inClockStrip(int x, int y) {
    return x >= ClockStrip.left && x < ClockStrip.right && y >= ClockStrip.top &&
           y < ClockStrip.bottom;
}

// Pixels that differ, optionally leaving out the clock's strip.
int changedPixels(const std::vector<Colour>& before, const std::vector<Colour>& after,
                  bool clockToo = true) {
    int changed = 0;
    for (int y = 0; y < ClientHeight; ++y) {
        for (int x = 0; x < ClientWidth; ++x) {
            const auto i = static_cast<std::size_t>(y * ClientWidth + x);
            changed += before[i] != after[i] && (clockToo || !inClockStrip(x, y)) ? 1 : 0;
        }
    }
    return changed;
}

// Where a point of the button's face, given in face coordinates from the button's centre, is
// drawn.
Point facePixel(const Camera& camera, int button, float d1, float d2) {
    const FaceFrame frame = faceFrame(button / ButtonsPerFace);
    const FacePosition at = buttonPosition(button % ButtonsPerFace);
    const auto projection = projectPoint(camera, framePoint(frame, at.s1 + d1, at.s2 + d2));
    return projection ? toWindow(camera, *projection) : Point{-1, -1};
}

double degreesOffStraightOn(const Camera& camera, int button) {
    const Vec4 normal = faceFrame(button / ButtonsPerFace).normal;
    const double cosine = dot(normalised(camera.eye - camera.target), normal);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.14159265358979;
}

struct MarkContrast {
    double againstTop = 99.0;
    double againstSurround = 99.0;
};

// The mark read along lines from inside the button's top straight out across each side of its
// ring: against the top just inside it and the face just outside it. The lines start 1.25 from the
// centre, clear of the sign, which keeps within 1.15; five cross each side, and a side counts
// with its median line, so a pixel where two polygons meet does not stand for the mark.
MarkContrast markContrast(App& app, int button) {
    const Camera& camera = app.camera();
    const Canvas& canvas = app.canvas();
    constexpr float From = 1.25f;
    constexpr float To = ButtonHalfSide + ButtonMarkInnerWidth + ButtonMarkOuterWidth + 0.6f;
    constexpr int Steps = 100;
    constexpr float Sides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    constexpr float Across[5] = {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f};
    const Colour dark = deviceColour(app.scheme().background());
    MarkContrast contrast;
    std::vector<Colour> line;
    for (const auto& side : Sides) {
        std::vector<double> inside;
        std::vector<double> outside;
        for (const float across : Across) {
            line.clear();
            for (int step = 0; step <= Steps; ++step) {
                const float along = From + (To - From) * static_cast<float>(step) / Steps;
                const Point at = facePixel(camera, button, side[0] * along - side[1] * across,
                                           side[1] * along + side[0] * across);
                line.push_back(canvas.pixel(at.x, at.y));
            }
            const EdgeContrast edges = edgeContrast(line, {dark, White});
            inside.push_back(edges.inside);
            outside.push_back(edges.outside);
        }
        std::sort(inside.begin(), inside.end());
        std::sort(outside.begin(), outside.end());
        contrast.againstTop = std::min(contrast.againstTop, inside[inside.size() / 2]);
        contrast.againstSurround = std::min(contrast.againstSurround, outside[outside.size() / 2]);
    }
    return contrast;
}

struct GameFigures {
    int deals = 0;
    int hinted = 0;
    int turned = 0;
    int inView = 0;
    int drawn = 0;
    double worstDegrees = 0.0;
    std::vector<int> changed;     // pixels H changed, turn and mark together
    std::vector<int> markChanged; // pixels the mark and the lit top change, the camera still
    MarkContrast hint;
    MarkContrast tab;
    int tabs = 0;
};

void keepWorst(MarkContrast& worst, MarkContrast seen) {
    worst.againstTop = std::min(worst.againstTop, seen.againstTop);
    worst.againstSurround = std::min(worst.againstSurround, seen.againstSurround);
}

void measureDeal(TextDrawer* text, const std::filesystem::path& folder, Game game,
                 std::int64_t secondsOn, GameFigures& figures) {
    Run run(text, folder, secondsOn);
    App& app = run.app();
    if (app.puzzle().currentGame != game) {
        run.click(GamesCorner);
        run.click(GameTiles[index(game)]);
    }
    if (app.puzzle().currentGame != game || app.ui().screenState != Screen::Game) {
        std::fprintf(stderr, "hint_measure: game %zu could not be chosen\n", index(game));
        return;
    }
    // The pointer rests beside the cube, where it lights nothing, whichever way the cube turns.
    app.mouseMove({}, 25, ClientHeight / 2);
    run.wait(100);
    ++figures.deals;
    const std::vector<Colour> before = run.window();
    const Vec4 eyeBefore = app.camera().eye;
    run.key('H');
    const int button = app.ui().hintButton;
    if (!isButton(button)) {
        return;
    }
    ++figures.hinted;
    const Camera& camera = app.camera();
    const Vec4 eyeMoved = camera.eye - eyeBefore;
    figures.turned += dot(eyeMoved, eyeMoved) > 0.0f ? 1 : 0;
    const double degrees = degreesOffStraightOn(camera, button);
    figures.worstDegrees = std::max(figures.worstDegrees, degrees);
    figures.inView += degrees <= InViewDegrees ? 1 : 0;
    const Point centre = facePixel(camera, button, 0, 0);
    figures.drawn +=
        app.pickPixel(centre.x, centre.y) == static_cast<Colour>(IdentificationBase + button) ? 1
                                                                                              : 0;
    const std::vector<Colour> hinted = run.window();
    figures.changed.push_back(changedPixels(before, hinted));
    keepWorst(figures.hint, markContrast(app, button));

    // The hint goes out after its two seconds: what remains differs from the hinted picture by the
    // mark and the lit top alone, and the clock.
    run.wait(2200);
    figures.markChanged.push_back(changedPixels(run.window(), hinted, false));
    run.key(vk::Tab);
    if (isButton(app.ui().highlightButton)) {
        ++figures.tabs;
        keepWorst(figures.tab, markContrast(app, app.ui().highlightButton));
    }
}

int percentile(std::vector<int> values, int percent) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

void report(Game game, const GameFigures& f) {
    std::printf("%-6s deals %d, hinted %d, turned %d, facing the player after H %d (worst %.1f "
                "degrees off straight on), drawn at its centre %d\n",
                GameNames[index(game)].data(), f.deals, f.hinted, f.turned, f.inView,
                f.worstDegrees, f.drawn);
    std::printf("       pixels changed by H: min %d, median %d, max %d; by the mark and lit top "
                "alone: min %d, median %d, max %d\n",
                percentile(f.changed, 0), percentile(f.changed, 50), percentile(f.changed, 100),
                percentile(f.markChanged, 0), percentile(f.markChanged, 50),
                percentile(f.markChanged, 100));
    std::printf("       hint mark contrast (worst): %.2f:1 against the top, %.2f:1 against the "
                "face; Tab mark (%d deals): %.2f:1 and %.2f:1\n",
                f.hint.againstTop, f.hint.againstSurround, f.tabs, f.tab.againstTop,
                f.tab.againstSurround);
}

} // namespace
} // namespace plix

int main(int argc, char** argv) {
    using namespace plix;
    int deals = 100;
    if (argc == 3 && std::string_view(argv[1]) == "--deals") {
        deals = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: hint_measure [--deals N]\n");
        return 2;
    }
    if (deals < 1) {
        std::fprintf(stderr, "hint_measure: --deals takes a number of at least 1\n");
        return 2;
    }
    std::string error;
    const std::unique_ptr<TextEngine> text = TextEngine::create(error);
    if (!text) {
        std::fprintf(stderr, "hint_measure: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plix-hint-measure-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    bool allShown = true;
    for (const Game game : Games) {
        GameFigures figures;
        for (int deal = 0; deal < deals; ++deal) {
            measureDeal(text.get(), folder, game, deal, figures);
        }
        report(game, figures);
        allShown = allShown && figures.deals == deals && figures.inView == figures.hinted &&
                   figures.drawn == figures.hinted;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return allShown ? 0 : 1;
}
