#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plix {

// The player's own folder for the game's files: $XDG_DATA_HOME/plix, or $HOME/.local/share/plix
// when XDG_DATA_HOME is unset, empty or relative (a relative value is ignored, as the XDG base
// directory rules ask). Empty when neither gives an absolute folder. Either argument may be null.
std::optional<std::filesystem::path> playerDataFolder(const char* xdgDataHome, const char* home);

// Creates folder and its missing parents, each new one private to the player (mode 0700), and
// makes it the working folder. On failure returns false with a one-line reason.
bool enterFolder(const std::filesystem::path& folder, std::string& error);

// Enters the player's data folder found from the environment.
bool enterPlayerDataFolder(std::string& error);

} // namespace plix
