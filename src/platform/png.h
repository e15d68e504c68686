#pragma once

#include "platform/colour.h"

#include <string>

namespace plix {

// Writes width x height pixels as an 8-bit RGB PNG file; stride is the distance between rows in
// pixels. The file appears complete or not at all: it is written under a temporary name beside the
// target and renamed over it. On failure returns false with a one-line reason in error.
bool writePng(const std::string& path, const Colour* pixels, int width, int height, int stride,
              std::string& error);

} // namespace plix
