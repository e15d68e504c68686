#pragma once

#include "app/app.h"
#include "platform/files/player_settings.h"

#include <filesystem>
#include <optional>

namespace plix {

// The player's settings file as a game uses it: read as the game starts, and written as choices
// are made and as the game ends. Without a file (none asked for, or no folder to hold it) the
// settings are the defaults and nothing is written.
class SettingsKeeping {
public:
    explicit SettingsKeeping(std::optional<std::filesystem::path> file);

    const PlayerSettings& settings() const { return settings_; }

    void keep(const PlayerChoice& choice);
    void keep(const WindowPlacement& window);

private:
    void save();

    std::optional<KeptSettings> file_;
    PlayerSettings settings_;
};

} // namespace plix
