// Writes the game's icon at each size given, as FOLDER/NxN/apps/plix.png: the layout of an icon
// theme, so the folder installs as it stands under share/icons/hicolor.
#include "platform/image_files/png.h"
#include "render/icon.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Makes the size's folder with its parents, then renders the icon and writes it there: size 48
// goes to 48x48/apps/plix.png under the folder. It relies on main for a size of at least 1.
bool writeIcon(const std::filesystem::path& folder, int size, std::string& error) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path apps = folder / name / "apps";
    std::error_code failure;
    std::filesystem::create_directories(apps, failure);
    if (failure) {
        error = "cannot create " + apps.string() + ": " + failure.message();
        return false;
    }
    const plix::IconImage icon = plix::renderIcon(size);
    return plix::writePngRgba((apps / "plix.png").string(), icon.rgba, size, size, error);
}

} // namespace

// Each size is checked and written before the next is read, so a bad one ends the run with 2 after
// the earlier icons are on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons FOLDER SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Parsing stops at the first character that is no digit, so "48px" gives 48 without a
        // failure and only the end test rejects it.
        if (failure != std::errc{} || end != text.data() + text.size() || size < 1) {
            std::fprintf(stderr, "make_icons: '%s' is not a size in pixels\n", argv[i]);
            return 2;
        }
        std::string error;
        if (!writeIcon(argv[1], size, error)) {
            std::fprintf(stderr, "make_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
