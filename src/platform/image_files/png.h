#pragma once

#include "platform/drawing/colour.h"

#include <cstdint>
#include <span>
#include <string>

namespace plix {

// Writes width x height pixels as an 8-bit RGB PNG file; stride is the distance between rows in
// pixels. The file appears complete or not at all: it is written into a new temporary file beside
// the target and renamed over it. A target that is there but is not a regular file (a link, a
// pipe, a device, a folder) is refused. On failure returns false with a one-line reason in error.
bool writePng(const std::string& path, const Colour* pixels, int width, int height, int stride,
              std::string& error);

// Writes width x height pixels given as red, green, blue, alpha bytes, rows from the top, as an
// 8-bit RGBA PNG file, in the same all-or-nothing way.
bool writePngRgba(const std::string& path, std::span<const std::uint8_t> rgba, int width,
                  int height, std::string& error);

} // namespace plix
