// Writes the help screen's pictures, FOLDER/game0.bmp ... FOLDER/game3.bmp: each game's rules
// drawn by the game's own renderer in the game's colours.
#include "platform/image_files/bmp.h"
#include "render/help_picture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Makes the folder, then renders and saves one picture per game, named by the game's index. The
// first failure ends the run with 1 and leaves the pictures already saved; a wrong argument count
// gives 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_help_pictures FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code failure;
    // A folder that already exists sets no failure, so the tool can run again into the same place.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::fprintf(stderr, "make_help_pictures: cannot create %s: %s\n", folder.c_str(),
                     failure.message().c_str());
        return 1;
    }
    for (const plix::Game game : plix::Games) {
        const std::filesystem::path file =
            folder / ("game" + std::to_string(plix::index(game)) + ".bmp");
        std::string error;
        if (!plix::saveBmp(file, plix::renderHelpPicture(game), error)) {
            std::fprintf(stderr, "make_help_pictures: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
