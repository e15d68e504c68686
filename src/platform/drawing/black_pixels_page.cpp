#include "platform/drawing/black_pixels.h"

#include <cstdint>
#include <new>
#include <unistd.h>

namespace plix {

// The page's allocator clears every calloc by writing it, and the browser makes each page of
// memory real at its first write, at a cost. Memory taken past the heap's end has never been
// written (the heap only grows, and nothing lies beyond it), and the browser gives it zeroed. The
// page's surfaces last as long as the page, so it is not given back.
BlackPixels::BlackPixels(std::size_t count) : count_(count) {
    void* fresh = sbrk(static_cast<std::intptr_t>(count * sizeof(Colour)));
    if (fresh == reinterpret_cast<void*>(-1)) {
        throw std::bad_alloc();
    }
    pixels_ = static_cast<Colour*>(fresh);
}

BlackPixels::~BlackPixels() = default;

} // namespace plix
