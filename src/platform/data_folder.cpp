/*
 * Picks the player's data folder from the environment, creates what is missing of it and makes it
 * the process's working directory. Relative paths used afterwards resolve there. Each step runs
 * only if the one before succeeded; a failure returns false with a message in error, which success
 * leaves untouched.
 */
#include "platform/data_folder.h"

#include "platform/script.h"

#include <cstdlib>
#include <system_error>

namespace plix {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxPathShown = 4096;

bool isAbsolutePath(const char* text) {
    return text != nullptr && fs::path(text).is_absolute();
}

// Creates each missing folder on the way to folder with owner-only permissions.
bool createPrivateFolders(const fs::path& folder, std::error_code& error) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        // An existing folder makes create_directory return false without an error, so its
        // permissions stay as they are; only folders made here are narrowed to their owner.
        if (fs::create_directory(partial, error)) {
            fs::permissions(partial, fs::perms::owner_all, fs::perm_options::replace, error);
        }
        if (error) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<fs::path> playerDataFolder(const char* xdgDataHome, const char* home) {
    // An unset, empty or relative value falls through to HOME: /home/p there gives
    // /home/p/.local/share/plix.
    if (isAbsolutePath(xdgDataHome)) {
        return fs::path(xdgDataHome) / "plix";
    }
    if (isAbsolutePath(home)) {
        return fs::path(home) / ".local" / "share" / "plix";
    }
    return std::nullopt;
}

bool enterFolder(const fs::path& folder, std::string& error) {
    std::error_code failure;
    if (createPrivateFolders(folder, failure)) {
        fs::current_path(folder, failure);
    }
    if (failure) {
        // The folder comes from the environment: its control characters are shown escaped, so
        // the message stays one line.
        error = "cannot use the data folder " + printableExcerpt(folder.string(), MaxPathShown) +
                ": " + failure.message();
        return false;
    }
    return true;
}

bool enterPlayerDataFolder(std::string& error) {
    const auto folder = playerDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder) {
        error = "no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder";
        return false;
    }
    return enterFolder(*folder, error);
}

} // namespace plix
