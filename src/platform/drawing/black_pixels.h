#pragma once

#include "platform/drawing/colour.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace plix {

static_assert(Black == 0, "memory of zeros is black");

// Memory for a surface of pixels that starts black without being written: the memory comes zeroed
// from the system, so the parts of a surface that are never drawn are never brought into memory.
// A large surface of which a small part is shown costs no more than that part.
class BlackPixels {
public:
    explicit BlackPixels(std::size_t count);
    ~BlackPixels();
    BlackPixels(BlackPixels&& other) noexcept
        : pixels_(std::exchange(other.pixels_, nullptr)), count_(std::exchange(other.count_, 0)) {}
    BlackPixels(const BlackPixels& other) : BlackPixels(other.count_) {
        std::copy(other.pixels_, other.pixels_ + count_, pixels_);
    }
    BlackPixels& operator=(const BlackPixels&) = delete;
    BlackPixels& operator=(BlackPixels&&) = delete;

    Colour* data() { return pixels_; }
    const Colour* data() const { return pixels_; }
    std::size_t size() const { return count_; }

private:
    Colour* pixels_;
    std::size_t count_;
};

} // namespace plix
