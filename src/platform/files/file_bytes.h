#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace plix {

// The whole of a file, read in one go; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);

} // namespace plix
