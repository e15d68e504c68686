#include "platform/drawing/black_pixels.h"

#include <cstdlib>
#include <new>

namespace plix {

// A large calloc is fresh pages from the system, which are zero until written.
BlackPixels::BlackPixels(std::size_t count)
    : pixels_(static_cast<Colour*>(std::calloc(count, sizeof(Colour)))), count_(count) {
    if (pixels_ == nullptr) {
        throw std::bad_alloc();
    }
}

BlackPixels::~BlackPixels() {
    std::free(pixels_);
}

} // namespace plix
