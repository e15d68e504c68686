#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/colour.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace plix {

constexpr int MaxWindowScale = 8;

// Where the window's pixel format keeps each channel: a 32- or 16-bit word with each 8-bit
// channel shifted into place after its low `loss` bits are dropped.
struct PixelLayout {
    int bytesPerPixel = 4; // 4 or 2
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    int redLoss = 0;
    int greenLoss = 0;
    int blueLoss = 0;
    std::uint32_t opaque = 0; // bits set in every pixel: an alpha channel at full
};

// The client rectangle that `area` covers: clipped to the client area and to the canvas.
Rect clientPart(Rect area);

// Writes the client rectangle `area` (already clipped by clientPart) of the picture `source`
// (`sourceStride` colours a row) into the window's pixels in one pass, each client pixel becoming
// scale x scale window pixels. `target` is window pixel (0, 0), `targetPitch` bytes a row.
void convertToWindow(const Colour* source, int sourceStride, Rect area, int scale,
                     const PixelLayout& layout, std::uint8_t* target, int targetPitch);

// Reads the client picture back out of the window's pixels (the top-left window pixel of each
// scaled client pixel): what the player sees, at client size.
void readFromWindow(const std::uint8_t* window, int windowPitch, int scale,
                    const PixelLayout& layout, Colour* client, int clientStride, Rect area);

// The rectangles of the client area a frame changed, at most Capacity of them: one more joins the
// last into the rectangle around both.
class ChangedBoxes {
public:
    static constexpr std::size_t Capacity = 8;

    void add(Rect box);
    bool empty() const { return count_ == 0; }
    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + count_; }

private:
    std::array<Rect, Capacity> boxes_{};
    std::size_t count_ = 0;
};

// Brings `shown`, the client picture the window shows (ClientWidth colours a row), up to the
// canvas within `area` (already clipped by clientPart) and returns where they differed: runs of
// changed rows, each as wide as the changes in its rows. Rows that did not change between two
// changed ones less than a few rows apart stay in one box, which costs less than a box more.
ChangedBoxes updateShownPicture(Colour* shown, const Canvas& canvas, Rect area);
// Copies the canvas within `area` into `shown` as it is.
void copyToShownPicture(Colour* shown, const Canvas& canvas, Rect area);

// Where the client picture stands in a window: each client pixel is scale x scale window pixels,
// and the picture's top-left corner is window pixel (left, top).
struct PictureFit {
    int scale = 1;
    int left = 0;
    int top = 0;

    friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// The largest whole scale whose picture fits the window (1 when none does, up to MaxWindowScale),
// centred; a whole scale keeps every pixel sharp.
PictureFit fitPicture(int windowWidth, int windowHeight);

// The client pixel under a window pixel, the picture standing at `offset` with `scale`. Floor
// division keeps a pointer left of or above the picture (held outside while dragging, or over the
// margin around it) on the negative side.
constexpr int clientCoordinate(int windowCoordinate, int offset, int scale) {
    const int fromPicture = windowCoordinate - offset;
    const int quotient = fromPicture / scale;
    return quotient * scale > fromPicture ? quotient - 1 : quotient;
}

// Which edge of a window of the given size a window pixel lies on, within `band` pixels of it:
// where the borderless window offers its resize handles.
enum class WindowEdge {
    None,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};
WindowEdge windowEdgeAt(int x, int y, int width, int height, int band);

// Whether a window at `window` could be reached by the pointer on one of the displays: it shares
// at least a grip of Grip x Grip pixels (or all of itself, when smaller) with one of them.
bool reachableOnDisplays(Rect window, const Rect* displays, int displayCount);
constexpr int Grip = 64;

// The largest whole scale whose window fits within about 85 % of the display's usable height (the
// screen less its panels and docks); at least 1.
int defaultWindowScale(int usableHeight);

} // namespace plix
