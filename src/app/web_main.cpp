// The browser page's program: the same game as the desktop's, on the page's canvas. With a script
// (?script=… on the page) it plays the script in simulated time as a headless run does, writing
// the state lines and the shots onto the page.
#include "app/app.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/settings_keeping.h"
#include "platform/files/file_bytes.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/scripted_run.h"
#include "platform/host/script.h"
#include "platform/image_files/bmp.h"
#include "platform/text/glyph_table.h"
#include "platform/web/kept_files.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"
#include "scores/score_file.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace plix;

// The page's files: the glyph table and the pictures, fetched by the page before the program
// starts, and the score file the browser's storage keeps, all in the page's memory file system.
constexpr const char* GlyphTableFile = "/glyphs.bin";
constexpr const char* FileFolder = "/";
// The player's settings, as the window keeps them in its settings file.
constexpr const char* PageSettingsFile = "settings";

std::unique_ptr<GlyphTableText> loadText() {
    auto bytes = readFileBytes(GlyphTableFile);
    std::string error;
    auto table = GlyphTable::parse(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{}, error);
    if (!table) {
        std::cerr << "plix: the texts cannot be drawn: glyphs.bin " << error << '\n';
        return nullptr;
    }
    return std::make_unique<GlyphTableText>(std::move(*table), std::cerr);
}

// A scripted run's shots go onto the page: the picture is shown whole and the page keeps what its
// canvas then holds under the shot's name.
class PageShots final : public ScriptHost {
public:
    PageShots(HeadlessHost& host, PageCanvas& page) : host_(host), page_(page) {}

    void waitMilliseconds(int milliseconds) override { host_.waitMilliseconds(milliseconds); }
    bool writeShot(const std::string& path, std::string&) override {
        page_.show(host_.window(), Rect{0, 0, WindowImage::width(), WindowImage::height()});
        keepCanvasAsShot(path);
        return true;
    }
    void exitNow() override { host_.exitNow(); }

private:
    HeadlessHost& host_;
    PageCanvas& page_;
};

void passLines(std::ostringstream& out) {
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        passScriptLine(line);
    }
    out.str({});
}

// A scripted run starts at the page's `now`, or at the browser's time.
StartTime scriptStart(const CommandLine& options) {
    if (options.now) {
        return *options.now;
    }
    WebHost clock;
    return StartTime{clock.localTime(), clock.calendarSeconds()};
}

int runScript(const CommandLine& options, TextDrawer& text, const AppSettings& settings,
              PictureLoader& pictures, KeptFiles& kept) {
    Script script;
    std::string error;
    const StartTime start = scriptStart(options);
    if (!loadScript(*options.scriptPath, script, error)) {
        std::cerr << "plix: " << error << '\n';
        announceScriptEnd(true);
        return 2;
    }
    HeadlessHost host(start.localDays, start.calendarSeconds);
    App app(host, &text, settings, &pictures);
    setPageStateSource(&app);
    host.attach(app);
    app.activate();
    app.repaint();
    PageCanvas page;
    PageShots shots(host, page);
    std::ostringstream out;
    const int status = playScript(host, app, script, shots, out, [&] {
        passLines(out);
        kept.keepChanged();
    });
    page.show(host.window(), Rect{0, 0, WindowImage::width(), WindowImage::height()});
    app.keepGame(); // when the run asked for it
    kept.keepChanged();
    announceScriptEnd(status != 0);
    return status;
}

// The played page's game: the page's steps run it after main has returned, so it lives as long as
// the page.
struct PlayedPage {
    PlayedPage(TextDrawer& text, const AppSettings& settings, PictureLoader& pictures,
               KeptFiles& keptFiles)
        : app(host, &text, settings, &pictures), kept(keptFiles) {}
    WebHost host;
    App app;
    KeptFiles& kept;
};

int playGame(const CommandLine&, TextDrawer& text, const AppSettings& settings,
             PictureLoader& pictures, KeptFiles& kept) {
    auto* page = new PlayedPage(text, settings, pictures, kept); // ends only with the page
    setPageStateSource(&page->app);
    // The page has no end of its own to keep the game at: it is kept as the page is hidden or
    // left, and so survives a reload, a closed tab or a discarded one.
    setPageKeeper(
        [](void* context) {
            auto* played = static_cast<PlayedPage*>(context);
            played->app.keepGame();
            played->kept.keepChanged();
        },
        page);
    page->host.start(
        page->app, [](void* files) { static_cast<KeptFiles*>(files)->keepChanged(); }, &kept);
    return 0;
}

// What the game uses besides itself: the glyphs, the pictures and the kept files. A played page's
// game goes on after main returns, so these live as long as the page.
struct PageServices {
    std::unique_ptr<GlyphTableText> text = loadText();
    BmpFileLoader pictures{std::vector<std::filesystem::path>{FileFolder}};
    BrowserStorage storage;
    KeptFiles kept{
        FileFolder,
        {ScoreFileName, SettingsFileName, PageSettingsFile, KeptGameFileName, StatisticsFileName},
        storage,
        std::cerr};
    // The language and the sound chosen in the game; a scripted run's storage is its own.
    SettingsKeeping choices{std::filesystem::path(FileFolder) / PageSettingsFile};
};

} // namespace

int main(int argc, char** argv) {
    // The page passes its address's lang, script and now as the desktop's options. A mistake
    // stops a scripted run; a played page has no use for the time and goes on.
    CommandLine options;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error,
                          LanguageValue::LocaleName)) {
        std::cerr << "plix: " << error << '\n';
        if (options.scriptPath) {
            announceScriptEnd(true);
            return 2;
        }
    }
    auto* services = new PageServices; // ends only with the page
    if (!services->text) {
        return 1;
    }
    AppSettings settings;
    settings.language = languageFromLocale(options.localeName.value_or(""));
    const PlayerSettings& chosen = services->choices.settings();
    if (options.browserLanguage) {
        settings.language = languageOfCode(chosen.language).value_or(settings.language);
    }
    settings.soundOn = chosen.soundOn;
    // Kept in the page's file, which the browser's storage takes after the step.
    settings.keepChoice = [services](const PlayerChoice& choice) {
        services->choices.keep(choice);
    };
    settings.welcomeOnFirstStart = !options.scriptPath || options.welcome;
    settings.keepGame = !options.scriptPath || options.keepGame;
    settings.dealCode = options.dealCode;
    services->kept.markAllKept();
    // Chosen through a pointer, the two stay functions of their own: the link-time optimiser would
    // otherwise fold both into main, and the page compiles main whole before its first frame.
    const auto run = options.scriptPath ? &runScript : &playGame;
    return run(options, *services->text, settings, services->pictures, services->kept);
}
