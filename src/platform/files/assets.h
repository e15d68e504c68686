#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace plix {

// The folders the game's files are looked for in, in order: the working folder, the folder of
// the running program, ../share/plix and ../share/games/plix from there, and the data folder the
// game was built to be installed with. A folder that cannot be determined is left out.
std::vector<std::filesystem::path> assetFolders();

// The first of folders holding the regular file `relative` ("wav/plix.wav", "pix/game0.bmp"),
// as that folder joined with it; empty when none does.
std::optional<std::filesystem::path> findAssetIn(std::string_view relative,
                                                 std::span<const std::filesystem::path> folders);

// findAssetIn over assetFolders().
std::optional<std::filesystem::path> findAsset(std::string_view relative);

} // namespace plix
