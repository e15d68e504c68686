/*
 * Converts the client picture to and from the window's pixel format, finds which parts of it a
 * frame changed, and does the arithmetic for the window's scale, edges and place. Areas are in
 * client pixels with right and bottom exclusive; clientPart clips them, and the drawing functions
 * rely on that and do not check again. updateShownPicture compares the canvas with the remembered
 * picture, brings that picture up to date and returns the changed boxes, so a caller need convert
 * only those. Nothing here keeps state between calls: the remembered picture and the pixel layout
 * belong to the caller.
 */
#include "platform/sdl/window_pixels.h"

#include "platform/drawing/window_size.h"

#include <algorithm>
#include <cstring>
#include <optional>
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
        // Each channel loses its low bits before it is shifted into place, so it cannot spill into
        // its neighbour. With a loss of 3 and a shift of 11, a red of 255 becomes 31 and then
        // 0xF800.
        return static_cast<Word>((colour & 0xFF) >> layout.redLoss << layout.redShift |
                                 (colour >> 8 & 0xFF) >> layout.greenLoss << layout.greenShift |
                                 (colour >> 16 & 0xFF) >> layout.blueLoss << layout.blueShift |
                                 layout.opaque);
    };
    const int width = area.width();
    // Covers the area's own pixels and not the whole pitch, so copying a row leaves the window's
    // pixels beside the area alone.
    const auto rowBytes = static_cast<std::size_t>(width) * Scale * sizeof(Word);
    for (int y = area.top; y < area.bottom; ++y) {
        // The window's pixels never overlap the canvas; saying so lets the loop be vectorised.
        const Colour* __restrict__ in =
            source + static_cast<std::ptrdiff_t>(y) * sourceStride + area.left;
        // With a scale of 2 and 4-byte pixels, client pixel (10, 5) starts at window row 10, byte
        // 80.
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

// Turns the scale known at run time into a template argument: the sequence 0 to 7 stands for
// scales 1 to 8, and the one that equals `scale` runs its own convertRows. A scale outside that
// range matches none and draws nothing.
template <typename Word, int... Scales>
void convertAtScale(std::integer_sequence<int, Scales...>, const Colour* source, int sourceStride,
                    Rect area, int scale, const PixelLayout& layout, std::uint8_t* target,
                    int targetPitch) {
    ((scale == Scales + 1
          ? convertRows<Word, Scales + 1>(source, sourceStride, area, layout, target, targetPitch)
          : void()),
     ...);
}

// Unchanged rows fewer than this between two changed ones do not split a box.
constexpr int RowsJoined = 8;

// Rows are compared a chunk at a time, which the compiler does in one vector comparison.
constexpr int Chunk = 8;

// Both pointers need a full Chunk of colours in front of them; the callers check that before each
// call.
bool sameChunk(const Colour* a, const Colour* b) {
    return std::memcmp(a, b, Chunk * sizeof(Colour)) == 0;
}

Colour* shownRow(Colour* shown, int y) {
    return shown + static_cast<std::ptrdiff_t>(y) * ClientWidth;
}

// Undoes the packing in convertRows. The mask removes the channels above this one, and the bits
// dropped when packing come back as zero: with a loss of 3, 255 was stored as 31 and reads back as
// 248.
int channelOf(std::uint32_t word, int shift, int loss) {
    return static_cast<int>((word >> shift) << loss & 0xFF);
}

} // namespace

void ChangedBoxes::add(Rect box) {
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    if (count_ < Capacity) {
        boxes_[count_++] = box;
        return;
    }
    // The list is full, so the last box grows to cover both. It may then take in unchanged pixels,
    // which costs some extra conversion but misses no change.
    Rect& last = boxes_[Capacity - 1];
    last = Rect{std::min(last.left, box.left), std::min(last.top, box.top),
                std::max(last.right, box.right), std::max(last.bottom, box.bottom)};
}

ChangedBoxes updateShownPicture(Colour* shown, const Canvas& canvas, Rect area) {
    ChangedBoxes changed;
    const int width = area.width();
    std::optional<Rect> box;
    for (int y = area.top; y < area.bottom; ++y) {
        const Colour* drawn = canvas.row(y) + area.left;
        Colour* was = shownRow(shown, y) + area.left;
        int left = 0;
        // Skips equal pixels a chunk at a time, then singly to find the exact first difference;
        // the single steps also cover a rest shorter than a chunk.
        for (; left + Chunk <= width && sameChunk(drawn + left, was + left); left += Chunk) {
        }
        while (left < width && drawn[left] == was[left]) {
            ++left;
        }
        if (left == width) {
            continue;
        }
        int right = width;
        // Stops before a chunk would reach `left`, whose pixel is known to differ.
        for (; right - Chunk > left && sameChunk(drawn + right - Chunk, was + right - Chunk);
             right -= Chunk) {
        }
        // Needs no lower bound: the differing pixel at `left` ends it at the latest.
        while (drawn[right - 1] == was[right - 1]) {
            --right;
        }
        // Must come before the shift below, while left and right still count from the area's edge
        // as both row pointers do. Equal pixels between the two ends are copied too, which changes
        // nothing.
        std::memcpy(was + left, drawn + left,
                    static_cast<std::size_t>(right - left) * sizeof(Colour));
        left += area.left;
        right += area.left;
        // The bottom is exclusive, so the difference is the number of unchanged rows between.
        // After a box ending at 10, a change in row 17 leaves 7 and joins; one in row 18 leaves 8
        // and starts a new box.
        if (box && y - box->bottom < RowsJoined) {
            *box = Rect{std::min(box->left, left), box->top, std::max(box->right, right), y + 1};
        } else {
            if (box) {
                changed.add(*box);
            }
            box = Rect{left, y, right, y + 1};
        }
    }
    // The loop hands over a box only when the next one starts, so the last is still open here.
    if (box) {
        changed.add(*box);
    }
    return changed;
}

void copyToShownPicture(Colour* shown, const Canvas& canvas, Rect area) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::memcpy(shownRow(shown, y) + area.left, canvas.row(y) + area.left,
                    static_cast<std::size_t>(area.width()) * sizeof(Colour));
    }
}

// An area wholly outside comes back with a width or height of zero or less, which convertToWindow
// takes as nothing to draw.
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
                // All window pixels of one scaled client pixel are equal, so the first stands for
                // the whole square.
                word = reinterpret_cast<const std::uint32_t*>(row)[x * scale];
            }
            client[static_cast<std::ptrdiff_t>(y) * clientStride + x] =
                packColour(channelOf(word, layout.redShift, layout.redLoss),
                           channelOf(word, layout.greenShift, layout.greenLoss),
                           channelOf(word, layout.blueShift, layout.blueLoss));
        }
    }
}

PictureFit fitPicture(int windowWidth, int windowHeight) {
    // The tighter direction decides. With the 433 x 433 client area, a 1000 x 900 window gives 2
    // both ways; the picture is 866 wide and high, leaving margins of 67 at the left and 17 at the
    // top.
    const int fitting = std::min(windowWidth / ClientWidth, windowHeight / ClientHeight);
    const int scale = std::clamp(fitting, 1, MaxWindowScale);
    // A window smaller than the picture shows its top-left part, as it always has.
    return PictureFit{scale, std::max(0, (windowWidth - ClientWidth * scale) / 2),
                      std::max(0, (windowHeight - ClientHeight * scale) / 2)};
}

WindowEdge windowEdgeAt(int x, int y, int width, int height, int band) {
    const bool left = x < band;
    const bool right = x >= width - band;
    const bool top = y < band;
    const bool bottom = y >= height - band;
    // Top and bottom are tested before the sides so that a corner is reported as a corner. The
    // band is counted inwards: in a window 900 wide with a band of 6, x = 894 is on the right edge
    // and 893 is not.
    if (top) {
        return left ? WindowEdge::TopLeft : right ? WindowEdge::TopRight : WindowEdge::Top;
    }
    if (bottom) {
        return left ? WindowEdge::BottomLeft : right ? WindowEdge::BottomRight : WindowEdge::Bottom;
    }
    return left ? WindowEdge::Left : right ? WindowEdge::Right : WindowEdge::None;
}

bool reachableOnDisplays(Rect window, const Rect* displays, int displayCount) {
    const int gripWidth = std::min(Grip, window.width());
    const int gripHeight = std::min(Grip, window.height());
    for (int i = 0; i < displayCount; ++i) {
        const Rect& display = displays[i];
        // Negative when window and display lie apart, so the comparison below fails.
        const int shared =
            std::min(window.right, display.right) - std::max(window.left, display.left);
        const int sharedHeight =
            std::min(window.bottom, display.bottom) - std::max(window.top, display.top);
        // Each display is judged by itself: a window 80 wide with 40 on each of two displays does
        // not count, as neither shows 64. The tests for more than zero refuse an empty window,
        // whose grip would otherwise be met by sharing nothing.
        if (gripWidth > 0 && gripHeight > 0 && shared >= gripWidth && sharedHeight >= gripHeight) {
            return true;
        }
    }
    return false;
}

int defaultWindowScale(int usableHeight) {
    // Multiplies first, since 17 / 20 alone is 0 in whole numbers. A usable height of 1080 gives
    // 918, and 918 / 433 gives a scale of 2.
    const int fitting = usableHeight * 17 / 20 / ClientHeight;
    return std::clamp(fitting, 1, MaxWindowScale);
}

} // namespace plix
