#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// The whole of a file, read in one go; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);

// Writes bytes to a new file beside target, flushes it and renames it over target, so the file is
// whole, old or new, at every instant; on failure the old file stays and error says why.
bool replaceFileBytes(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);

} // namespace plix
