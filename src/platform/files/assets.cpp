#include "platform/files/assets.h"

#include <system_error>

#ifndef PLIX_DATADIR
#error "PLIX_DATADIR names the installed data folder; the build sets it"
#endif

namespace plix {

namespace fs = std::filesystem;

std::vector<fs::path> assetFolders() {
    std::vector<fs::path> folders;
    std::error_code error;
    if (fs::path working = fs::current_path(error); !error) {
        folders.push_back(std::move(working));
    }
    if (fs::path program = fs::read_symlink("/proc/self/exe", error); !error) {
        // An installed game keeps its files in share/ beside its bin/ (or games/ folder), so a
        // staged, moved or relocated install finds them wherever its prefix now is.
        const fs::path programFolder = program.parent_path();
        folders.push_back(programFolder);
        folders.push_back(programFolder / "../share/plix");
        folders.push_back(programFolder / "../share/games/plix");
    }
    folders.emplace_back(PLIX_DATADIR);
    return folders;
}

std::optional<fs::path> findAssetIn(std::string_view relative, std::span<const fs::path> folders) {
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / relative;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> findAsset(std::string_view relative) {
    return findAssetIn(relative, assetFolders());
}

} // namespace plix
