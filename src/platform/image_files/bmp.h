#pragma once

#include "platform/files/assets.h"
#include "platform/image_files/picture.h"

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

// The picture as an uncompressed 24-bit BMP file, rows stored from the bottom.
std::vector<std::uint8_t> encodeBmp(const Picture& picture);

// Writes the picture as a 24-bit BMP file; false with the reason in error when it cannot.
bool saveBmp(const std::filesystem::path& file, const Picture& picture, std::string& error);

// Reads BMP files by their names relative to the first of the folders that holds them.
class BmpFileLoader final : public PictureLoader {
public:
    // By default the game's asset folders: the working folder, beside the program, installed.
    explicit BmpFileLoader(std::vector<std::filesystem::path> folders = assetFolders())
        : folders_(std::move(folders)) {}

    std::optional<Picture> load(std::string_view name, std::string& error) override;

private:
    std::vector<std::filesystem::path> folders_;
};

} // namespace plix
