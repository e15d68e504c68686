#pragma once

#include "platform/picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plix {

// The picture an uncompressed 24- or 32-bit BMP file holds (rows stored from the bottom or, with
// a negative height, from the top), or nothing with the reason in error.
std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& error);

// Reads BMP files by their names relative to the first of the folders that holds them, without
// any library: the browser page reads its pictures so.
class BmpFileLoader final : public PictureLoader {
public:
    explicit BmpFileLoader(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    std::optional<Picture> load(std::string_view name, std::string& error) override;

private:
    std::vector<std::filesystem::path> folders_;
};

} // namespace plix
