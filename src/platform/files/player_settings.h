#pragma once

#include "platform/drawing/window_size.h"
#include "platform/files/kept_settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace plix {

// What the player chose that every later game starts with: the window's size, place and full
// screen, the language chosen in the game and the sound.
struct PlayerSettings {
    WindowPlacement window;
    std::string language; // a language code (hu, en, de); empty until one is chosen in the game
    bool soundOn = true;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

// The player's settings file: $XDG_CONFIG_HOME/plix/settings, or $HOME/.config/plix/settings when
// XDG_CONFIG_HOME is unset, empty or relative. None when neither gives an absolute folder. Either
// argument may be null.
std::optional<std::filesystem::path> playerSettingsFile(const char* xdgConfigHome,
                                                        const char* home);

// Reads the settings from the loaded file. A value that is not one the game could have written
// makes the file damaged: the whole of it then gives way to the defaults, which the next save
// writes over it. Returns one line for the player about a damaged file, or an empty text.
std::string readPlayerSettings(const KeptSettings& file, PlayerSettings& settings);

// Sets the file's values to the settings, taking out those left at their defaults (keys of no
// setting here stay as they are), and saves it, making its folder first. Returns one line for the
// player when they could not be kept, or an empty text.
std::string writePlayerSettings(const PlayerSettings& settings, KeptSettings& file);

} // namespace plix
