#include "app/app.h"
#include "app/command_line.h"
#include "platform/headless/headless_host.h"
#include "platform/script.h"
#include "platform/sdl/sdl_host.h"
#include "platform/text.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <iostream>

namespace {

using namespace plix;

constexpr const char* SoundFile = "wav/plix.wav";

StartTime realNow() {
    const std::time_t calendar = std::time(nullptr);
    std::tm local{};
    localtime_r(&calendar, &local);
    return StartTime{static_cast<double>(calendar + local.tm_gmtoff) / 86400.0,
                     static_cast<std::int64_t>(calendar)};
}

AppSettings settingsOf(const CommandLine& options) {
    AppSettings settings;
    settings.language = options.language;
    return settings;
}

int runHeadless(const CommandLine& options, const Script& script, TextDrawer& text) {
    const StartTime start = options.now.value_or(realNow());
    HeadlessHost host(start.localDays, start.calendarSeconds);
    App app(host, &text, settingsOf(options));
    host.attach(app);
    app.formCreate();
    app.formPaint();
    ScriptRunner runner(app, host, std::cout);
    for (const auto& command : script.commands) {
        if (host.terminated()) {
            break;
        }
        runner.run(command);
    }
    return 0;
}

int runWindow(const CommandLine& options, const Script* script, TextDrawer& text) {
    SdlHost host;
    std::string error;
    if (!host.open(error)) {
        std::cerr << "plix: " << error << '\n';
        return 1;
    }
    host.loadSound(SoundFile);
    App app(host, &text, settingsOf(options));
    host.run(app, script);
    return 0;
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
    Script script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, error)) {
        std::cerr << "plix: " << error << '\n';
        return 2;
    }
    const auto text = TextEngine::create(error);
    if (!text) {
        std::cerr << "plix: " << error << '\n';
        return 1;
    }
    if (options.headless) {
        return runHeadless(options, script, *text);
    }
    return runWindow(options, options.scriptPath.empty() ? nullptr : &script, *text);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "plix: " << failure.what() << '\n';
        return 1;
    }
}
