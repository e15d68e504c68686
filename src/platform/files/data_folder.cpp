#include "platform/files/data_folder.h"

#include "platform/text/printable.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace plix {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxPathShown = 4096;

// The folder comes from the environment: its control characters are shown escaped, so a message
// stays one line.
std::string shown(const fs::path& folder) {
    return printableExcerpt(folder.string(), MaxPathShown);
}

bool isAbsolutePath(const char* text) {
    return text != nullptr && fs::path(text).is_absolute();
}

// Creates each missing folder on the way to folder with owner-only permissions, noting each one
// made in `created`. On failure returns the reason, naming a file that stands in the way.
std::string createPrivateFolders(const fs::path& folder, std::vector<fs::path>& created) {
    fs::path partial;
    std::error_code error;
    for (const fs::path& part : folder) {
        partial /= part;
        if (fs::create_directory(partial, error)) {
            created.push_back(partial);
            fs::permissions(partial, fs::perms::owner_all, fs::perm_options::replace, error);
        }
        if (error) {
            std::error_code ignored;
            if (fs::exists(partial, ignored) && !fs::is_directory(partial, ignored)) {
                return shown(partial) + " is not a folder";
            }
            return error.message();
        }
    }
    return {};
}

// Removes the folders a failed attempt made, deepest first, so nothing of it is left behind.
void removeCreated(const std::vector<fs::path>& created) {
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
        std::error_code ignored;
        fs::remove(*folder, ignored);
    }
}

} // namespace

std::optional<fs::path> playerDataFolder(const char* xdgDataHome, const char* home) {
    if (isAbsolutePath(xdgDataHome)) {
        return fs::path(xdgDataHome) / "plix";
    }
    if (isAbsolutePath(home)) {
        return fs::path(home) / ".local" / "share" / "plix";
    }
    return std::nullopt;
}

bool enterFolder(const fs::path& folder, std::string& error) {
    std::vector<fs::path> created;
    std::string reason = createPrivateFolders(folder, created);
    if (reason.empty()) {
        std::error_code failure;
        fs::current_path(folder, failure);
        reason = failure ? failure.message() : std::string();
    }
    if (!reason.empty()) {
        removeCreated(created);
        error = "cannot use the data folder " + shown(folder) + ": " + reason;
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
