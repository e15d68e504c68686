#include "platform/sdl/window_pixels.h"

#include "platform/drawing/window_size.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plix {
namespace {

// The scale is a template argument so that the widening of each pixel is unrolled and vectorised.
template <typename Word, int Scale>
void convertRows(const Colour* source, int sourceStride, Rect area, const PixelLayout& layout,
                 std::uint8_t* target, int targetPitch) {
    // The layout is copied into locals: read through the reference, every store into the window
    // could change it as far as the compiler knows, which keeps the loop from being vectorised.
    const auto pack = [layout = layout](Colour colour) {
        return static_cast<Word>((colour & 0xFF) >> layout.redLoss << layout.redShift |
                                 (colour >> 8 & 0xFF) >> layout.greenLoss << layout.greenShift |
                                 (colour >> 16 & 0xFF) >> layout.blueLoss << layout.blueShift |
                                 layout.opaque);
    };
    const int width = area.width();
    const auto rowBytes = static_cast<std::size_t>(width) * Scale * sizeof(Word);
    for (int y = area.top; y < area.bottom; ++y) {
        // The window's pixels never overlap the canvas; saying so lets the loop be vectorised.
        const Colour* __restrict__ in =
            source + static_cast<std::ptrdiff_t>(y) * sourceStride + area.left;
        std::uint8_t* firstRow = target + static_cast<std::ptrdiff_t>(y) * Scale * targetPitch +
                                 static_cast<std::ptrdiff_t>(area.left) * Scale *
                                     static_cast<std::ptrdiff_t>(sizeof(Word));
        Word* __restrict__ out = reinterpret_cast<Word*>(firstRow);
        for (int x = 0; x < width; ++x) {
            const Word word = pack(in[x]);
            for (int copy = 0; copy < Scale; ++copy) {
                out[x * Scale + copy] = word;
            }
        }
        // The other window rows of this client row are the same: copy the one just made.
        for (int copy = 1; copy < Scale; ++copy) {
            std::memcpy(firstRow + static_cast<std::ptrdiff_t>(copy) * targetPitch, firstRow,
                        rowBytes);
        }
    }
}

template <typename Word, int... Scales>
void convertAtScale(std::integer_sequence<int, Scales...>, const Colour* source, int sourceStride,
                    Rect area, int scale, const PixelLayout& layout, std::uint8_t* target,
                    int targetPitch) {
    ((scale == Scales + 1
          ? convertRows<Word, Scales + 1>(source, sourceStride, area, layout, target, targetPitch)
          : void()),
     ...);
}

int channelOf(std::uint32_t word, int shift, int loss) {
    return static_cast<int>((word >> shift) << loss & 0xFF);
}

} // namespace

Rect clientPart(Rect area) {
    return Rect{std::max(area.left, 0), std::max(area.top, 0),
                std::min({area.right, ClientWidth, Canvas::Width}),
                std::min({area.bottom, ClientHeight, Canvas::Height})};
}

void convertToWindow(const Colour* source, int sourceStride, Rect area, int scale,
                     const PixelLayout& layout, std::uint8_t* target, int targetPitch) {
    if (area.width() <= 0 || area.height() <= 0) {
        return;
    }
    constexpr auto scales = std::make_integer_sequence<int, MaxWindowScale>{};
    if (layout.bytesPerPixel == 2) {
        convertAtScale<std::uint16_t>(scales, source, sourceStride, area, scale, layout, target,
                                      targetPitch);
    } else {
        convertAtScale<std::uint32_t>(scales, source, sourceStride, area, scale, layout, target,
                                      targetPitch);
    }
}

void readFromWindow(const std::uint8_t* window, int windowPitch, int scale,
                    const PixelLayout& layout, Colour* client, int clientStride, Rect area) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* row = window + static_cast<std::ptrdiff_t>(y) * scale * windowPitch;
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t word = 0;
            if (layout.bytesPerPixel == 2) {
                word = reinterpret_cast<const std::uint16_t*>(row)[x * scale];
            } else {
                word = reinterpret_cast<const std::uint32_t*>(row)[x * scale];
            }
            client[static_cast<std::ptrdiff_t>(y) * clientStride + x] =
                packColour(channelOf(word, layout.redShift, layout.redLoss),
                           channelOf(word, layout.greenShift, layout.greenLoss),
                           channelOf(word, layout.blueShift, layout.blueLoss));
        }
    }
}

int defaultWindowScale(int usableHeight) {
    const int fitting = usableHeight * 17 / 20 / ClientHeight;
    return std::clamp(fitting, 1, MaxWindowScale);
}

} // namespace plix
