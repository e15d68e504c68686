/*
 * Writes the headless host's current window image to a PNG file whenever a script asks for a shot.
 */
#include "platform/headless/png_shots.h"

#include "platform/image_files/png.h"

namespace plix {

bool PngShots::writeShot(const std::string& path, std::string& error) {
    const WindowImage& window = host_.window();
    return writePng(path, window.data(), WindowImage::width(), WindowImage::height(),
                    WindowImage::width(), error);
}

} // namespace plix
