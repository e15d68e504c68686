/*
 * Reads the settings once at construction, keeps them in memory, and passes the whole set to the
 * file again after each kept choice or window placement. Trouble in loading, reading or writing is
 * told on stderr and not returned to the caller.
 */
#include "app/settings_keeping.h"

#include <iostream>

namespace plix {

SettingsKeeping::SettingsKeeping(std::optional<std::filesystem::path> file) {
    if (!file) {
        return;
    }
    file_.emplace(*file);
    std::string problem = file_->load();
    // A damaged file gives way to the defaults as a whole, and the next save replaces it.
    if (problem.empty()) {
        problem = readPlayerSettings(*file_, settings_);
    }
    if (!problem.empty()) {
        std::cerr << "plix: " << file->string() << ": " << problem << '\n';
    }
}

void SettingsKeeping::keep(const PlayerChoice& choice) {
    // A choice that carries no language leaves the stored code as it was; the sound is taken over
    // each time.
    if (choice.language) {
        settings_.language = std::string(LanguageCodes[index(*choice.language)]);
    }
    settings_.soundOn = choice.soundOn;
    save();
}

void SettingsKeeping::keep(const WindowPlacement& window) {
    settings_.window = window;
    save();
}

void SettingsKeeping::save() {
    if (!file_) {
        return;
    }
    if (const std::string problem = writePlayerSettings(settings_, *file_); !problem.empty()) {
        std::cerr << "plix: " << problem << '\n';
    }
}

} // namespace plix
