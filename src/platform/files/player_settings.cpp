/*
 * Converts between the key=value texts of a KeptSettings and typed PlayerSettings. Reading passes
 * each known key through a small parser that gives nothing for a bad value, and gathers the
 * results in a local copy first. Writing changes the entries in memory, then makes the folder and
 * saves. Both directions must agree on key names and ranges, since one refused value sends every
 * setting back to its default. The file has to be loaded before it is read here.
 */
#include "platform/files/player_settings.h"

#include <array>
#include <charconv>
#include <string_view>
#include <sys/stat.h>

namespace plix {

namespace fs = std::filesystem;

namespace {

// Far beyond any desktop in either direction; a larger number is not one the game wrote.
constexpr int MaxCoordinate = 1'000'000;

// The whole text must be a decimal number within low and high, both included. "800" passes for a
// width; "", "80x", "+5" and a number too large for int do not.
std::optional<int> numberOf(std::string_view text, int low, int high) {
    int number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size() || number < low ||
        number > high) {
        return std::nullopt;
    }
    return number;
}

std::optional<bool> flagOf(std::string_view text) {
    if (text == "1") {
        return true;
    }
    if (text == "0") {
        return false;
    }
    return std::nullopt;
}

// Reads one value into `field` when the file has it; says false when it is there but not valid.
template <typename Field, typename Parse>
bool readValue(const KeptSettings& file, std::string_view key, Field& field, Parse parse) {
    // An absent key counts as valid and leaves field at the default it came with; only a present
    // value that fails to parse is an error.
    const std::optional<std::string_view> text = file.value(key);
    if (!text) {
        return true;
    }
    const auto parsed = parse(*text);
    if (!parsed) {
        return false;
    }
    field = *parsed;
    return true;
}

} // namespace

// Null is tested first, since no path can be built from it. An empty path is not absolute, so one
// test turns away both empty and relative folders.
std::optional<fs::path> playerSettingsFile(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute()) {
        return fs::path(xdgConfigHome) / "plix" / "settings";
    }
    if (home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".config" / "plix" / "settings";
    }
    return std::nullopt;
}

std::string readPlayerSettings(const KeptSettings& file, PlayerSettings& settings) {
    // Values gather here, so a bad one found halfway never leaves settings half changed.
    PlayerSettings read;
    const auto size = [](std::string_view text) { return numberOf(text, 1, MaxCoordinate); };
    const auto coordinate = [](std::string_view text) {
        return numberOf(text, -MaxCoordinate, MaxCoordinate);
    };
    const auto language = [](std::string_view text) -> std::optional<std::string> {
        if (text == "hu" || text == "en" || text == "de") {
            return std::string(text);
        }
        return std::nullopt;
    };
    const auto scale = [](std::string_view text) { return numberOf(text, 1, MaxCoordinate); };
    std::optional<int> x;
    std::optional<int> y;
    // The chain stops at the first bad value.
    const bool valid = readValue(file, "scale", read.window.scale, scale) &&
                       readValue(file, "width", read.window.width, size) &&
                       readValue(file, "height", read.window.height, size) &&
                       readValue(file, "x", x, coordinate) && readValue(file, "y", y, coordinate) &&
                       readValue(file, "maximized", read.window.maximized, flagOf) &&
                       readValue(file, "fullscreen", read.window.fullScreen, flagOf) &&
                       readValue(file, "language", read.language, language) &&
                       readValue(file, "sound", read.soundOn, flagOf);
    if (!valid) {
        settings = PlayerSettings{};
        return "a value there is not one the game knows; the game goes on with its defaults";
    }
    // A place is only a place with both of its coordinates.
    if (x && y) {
        read.window.x = x;
        read.window.y = y;
    }
    settings = read;
    return {};
}

std::string writePlayerSettings(const PlayerSettings& settings, KeptSettings& file) {
    const WindowPlacement& window = settings.window;
    // A setting left at its default is taken out, so a value the game could not read goes too.
    const auto setOrRemove = [&file](std::string_view key, bool given, const std::string& value) {
        if (given) {
            file.set(key, value);
        } else {
            file.remove(key);
        }
    };
    // Width and height are kept or taken out together, as are x and y below.
    const bool sized = window.width > 0 && window.height > 0;
    const bool placed = window.x && window.y;
    // The reader refuses a scale below 1, so 0 is taken out rather than written.
    setOrRemove("scale", window.scale > 0, std::to_string(window.scale));
    setOrRemove("width", sized, std::to_string(window.width));
    setOrRemove("height", sized, std::to_string(window.height));
    // The text is built even when there is no place, hence value_or; the 0 is then never stored.
    setOrRemove("x", placed, std::to_string(window.x.value_or(0)));
    setOrRemove("y", placed, std::to_string(window.y.value_or(0)));
    file.set("maximized", window.maximized ? "1" : "0");
    file.set("fullscreen", window.fullScreen ? "1" : "0");
    setOrRemove("language", !settings.language.empty(), settings.language);
    file.set("sound", settings.soundOn ? "1" : "0");
    std::error_code error;
    const fs::path folder = file.path().parent_path();
    // A path without a folder part needs no folder made. The mode below is set only on a folder
    // made here, not on one that was already there.
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error) {
            return folder.string() + " cannot be made (" + error.message() +
                   "); the settings are not kept";
        }
        ::chmod(folder.c_str(), 0700);
    }
    return file.save();
}

} // namespace plix
