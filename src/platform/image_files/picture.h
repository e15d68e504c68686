#pragma once

#include "platform/drawing/colour.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// A picture in device colours, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Colour at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Reads the game's picture files by their names relative to the game's folders ("pix/game0.bmp").
// The SDL one reads BMP files; tests hand in their own.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // The picture the file holds, or nothing with the reason in error.
    virtual std::optional<Picture> load(std::string_view name, std::string& error) = 0;
};

// The game's pictures, each read at most once: a picture shown at every tick is not read again,
// and one that is missing or unreadable is reported once on the report stream and stays missing.
class PictureFiles {
public:
    // A null loader reads nothing: every picture is reported missing.
    PictureFiles(PictureLoader* loader, std::ostream& report);

    // The picture of the file name ("pix/game0.bmp"), or null when there is none.
    const Picture* find(std::string_view name);

private:
    std::optional<Picture> read(std::string_view name, std::string& error);

    PictureLoader* loader_;
    std::ostream& report_;
    // Node-based, so the pictures handed out stay where they are as others are added.
    std::map<std::string, std::optional<Picture>, std::less<>> read_;
};

} // namespace plix
