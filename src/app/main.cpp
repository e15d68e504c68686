#include "app/app.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/settings_keeping.h"
#include "platform/files/assets.h"
#include "platform/files/data_folder.h"
#include "platform/files/player_settings.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/png_shots.h"
#include "platform/headless/scripted_run.h"
#include "platform/host/script.h"
#include "platform/image_files/bmp.h"
#include "platform/sdl/sdl_host.h"
#include "platform/text/text_engine.h"
#include "render/icon.h"
#include "scores/score_file.h"
#include "screens/control_bar.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace plix;

constexpr const char* SoundFile = "wav/plix.wav";
constexpr int WindowIconSize = 64;

StartTime realNow() {
    const std::time_t calendar = std::time(nullptr);
    std::tm local{};
    localtime_r(&calendar, &local);
    return StartTime{static_cast<double>(calendar + local.tm_gmtoff) / 86400.0,
                     static_cast<std::int64_t>(calendar)};
}

AppSettings settingsOf(const CommandLine& options) {
    AppSettings settings;
    settings.language = options.language.value_or(languageFromEnvironment());
    // A scripted run starts as it always has, unless it asks for the welcome.
    settings.welcomeOnFirstStart = options.welcome || (!options.headless && !options.scriptPath);
    // Likewise it neither continues nor keeps a game unless asked to.
    settings.keepGame = options.keepGame || (!options.headless && !options.scriptPath);
    settings.dealCode = options.dealCode;
    return settings;
}

int runHeadless(const CommandLine& options, const Script& script, TextDrawer& text) {
    const StartTime start = options.now.value_or(realNow());
    HeadlessHost host(start.localDays, start.calendarSeconds);
    BmpFileLoader pictures;
    App app(host, &text, settingsOf(options), &pictures);
    host.attach(app);
    app.activate();
    app.repaint();
    PngShots shots(host);
    return playScript(host, app, script, shots, std::cout);
}

// The window's icon is the cube the game draws, in the same picture as the installed icons.
void setWindowIcon(SdlHost& host) {
    const IconImage icon = renderIcon(WindowIconSize);
    std::vector<std::uint32_t> pixels(icon.rgba.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* rgba = &icon.rgba[4 * i];
        pixels[i] =
            rgba[0] | rgba[1] << 8 | rgba[2] << 16 | static_cast<std::uint32_t>(rgba[3]) << 24;
    }
    host.setIcon(pixels.data(), icon.size);
}

struct LoadedText {
    std::unique_ptr<TextEngine> engine;
    std::string error;
};

LoadedText loadText() {
    LoadedText text;
    text.engine = TextEngine::create(text.error);
    return text;
}

// The player's settings file; a scripted run leaves it alone unless asked, so that it repeats
// exactly.
std::optional<std::filesystem::path> settingsFileFor(const CommandLine& options) {
    if (options.scriptPath && !options.keepSettings) {
        return std::nullopt;
    }
    auto file = playerSettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!file) {
        std::cerr << "plix: neither XDG_CONFIG_HOME nor HOME names a folder: the settings are not "
                     "kept\n";
    }
    return file;
}

int runWindow(const CommandLine& options, const Script* script) {
    // The fonts are looked up while the window opens: both wait on the system, not on each other,
    // and together they are most of the time to the first frame.
    auto pendingText = std::async(std::launch::async, loadText);
    SdlHost host;
    std::string error;
    SettingsKeeping kept(settingsFileFor(options));
    const PlayerSettings wanted = withOptions(kept.settings(), options);
    const bool opened = host.open(wanted.window, error);
    const LoadedText loaded = pendingText.get();
    if (!loaded.engine) {
        std::cerr << "plix: " << loaded.error << '\n';
        return 1;
    }
    if (!opened) {
        std::cerr << "plix: " << error << '\n';
        return 1;
    }
    host.setDragArea(isBarDragArea);
    TextEngine& text = *loaded.engine;
    const auto sound = findAsset(SoundFile);
    host.setSoundFile(sound ? sound->string() : SoundFile);
    BmpFileLoader pictures;
    AppSettings settings = settingsOf(options);
    settings.language = languageOfCode(wanted.language).value_or(settings.language);
    settings.soundOn = wanted.soundOn;
    settings.keepChoice = [&kept](const PlayerChoice& choice) { kept.keep(choice); };
    settings.solveInBackground = true; // a hard search must not hold up the window's frames
    settings.saveInBackground = true;  // nor a save waiting for another game's
    App app(host, &text, settings, &pictures);
    // Drawing the icon takes longer than the first frame; it comes once the window shows.
    const int status = host.run(app, script, [&host] { setWindowIcon(host); });
    kept.keep(host.placement());
    return status;
}

int run(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "plix: " << error << "\n\n" << UsageText;
        return 2;
    }
    if (options.help) {
        std::cout << UsageText;
        return 0;
    }
    if (options.version) {
        std::cout << "PLIX " PLIX_VERSION "\n";
        return 0;
    }
    if (options.now && !options.headless) {
        std::cerr << "plix: --now only applies with --headless\n";
        return 2;
    }
    if (options.scale != 0 && options.headless) {
        std::cerr << "plix: --scale only applies to the window, not with --headless\n";
        return 2;
    }
    // A scripted run keeps to its working folder: it never writes to the player's own scores.
    if (options.keepSettings && (options.headless || !options.scriptPath)) {
        std::cerr << "plix: --settings only applies to a script in the window\n\n" << UsageText;
        return 2;
    }
    if (options.dataFolder && options.headless) {
        std::cerr << "plix: --data-folder only applies to the window, not with --headless\n\n"
                  << UsageText;
        return 2;
    }
    Script script;
    if (options.scriptPath && !loadScript(*options.scriptPath, script, error)) {
        std::cerr << "plix: " << error << '\n';
        return 2;
    }
    if (options.dataFolder && !enterPlayerDataFolder(error)) {
        std::cerr << "plix: " << error << '\n';
        return 1;
    }
    if (!options.headless) {
        SdlHost::blockEndSignals(); // before the font lookup's thread starts
        return runWindow(options, options.scriptPath ? &script : nullptr);
    }
    const auto text = TextEngine::create(error);
    if (!text) {
        std::cerr << "plix: " << error << '\n';
        return 1;
    }
    return runHeadless(options, script, *text);
}

} // namespace

int main(int argc, char** argv) {
    // A save past the file-size limit then fails with a message instead of ending the game.
    plix::ignoreFileSizeSignal();
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "plix: " << failure.what() << '\n';
        return 1;
    }
}
