#pragma once

#include "platform/assets.h"
#include "platform/picture.h"

#include <filesystem>
#include <vector>

namespace plix {

// Reads BMP files with SDL's own loader, from the first of the folders that holds the file. It
// needs neither a window nor SDL's video start, so the headless host's shots show the pictures too.
class SdlPictureLoader final : public PictureLoader {
public:
    // By default the game's asset folders: the working folder, beside the program, installed.
    explicit SdlPictureLoader(std::vector<std::filesystem::path> folders = assetFolders());

    std::optional<Picture> load(std::string_view name, std::string& error) override;
    // Reads one file.
    static std::optional<Picture> loadFile(const std::filesystem::path& file, std::string& error);

private:
    std::vector<std::filesystem::path> folders_;
};

// Writes the picture as a 24-bit BMP file.
bool saveBmp(const std::filesystem::path& file, const Picture& picture, std::string& error);

} // namespace plix
