#include "platform/drawing/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace plix {

namespace {

// The first pixel column whose centre (x + 0.5) lies at or right of boundary, kept within
// 0 ... Canvas::Width so that a span from one crossing to the next never leaves the row.
int firstColumnFrom(double boundary) {
    const double column = std::ceil(boundary - 0.5);
    return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(Canvas::Width)));
}

std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

// Edge i of a closed polygon with its upper end first.
std::pair<Point, Point> edgeDownward(std::span<const Point> points, std::size_t i) {
    const Point a = points[i];
    const Point b = points[i + 1 == points.size() ? 0 : i + 1];
    return a.y < b.y ? std::pair{a, b} : std::pair{b, a};
}

// One polygon edge walking down the rows, keeping the first pixel column whose centre lies at or
// right of its crossing with the row's centre line (the crossing's ceiling, less half a pixel), in
// exact integer arithmetic as a quotient and remainder.
struct RowWalker {
    int top;
    int bottom;
    std::int64_t column;
    std::int64_t remainder; // column * denominator - numerator, in [0, denominator)
    std::int64_t denominator;
    std::int64_t stepWhole;
    std::int64_t stepRemainder;

    // Sets edge to the edge from upper to lower at its first row inside the clip; false when it is
    // horizontal or has no row there. The walker is made where it is kept: a polygon starts
    // several, and copying each one from a temporary costs more than working it out.
    static bool start(Point upper, Point lower, Rect clip, RowWalker& edge) {
        if (upper.y >= lower.y) {
            return false;
        }
        edge.top = std::max(upper.y, clip.top);
        edge.bottom = std::min(lower.y, clip.bottom);
        if (edge.top >= edge.bottom) {
            return false;
        }
        const std::int64_t dy = std::int64_t{lower.y} - upper.y;
        const std::int64_t dx = std::int64_t{lower.x} - upper.x;
        edge.denominator = 2 * dy;
        // The crossing of the row's centre line, less half a pixel, times 2 dy.
        const std::int64_t numerator =
            2 * dy * upper.x + (2 * (std::int64_t{edge.top} - upper.y) + 1) * dx - dy;
        edge.column = floorDivide(numerator, edge.denominator);
        edge.remainder = numerator - edge.column * edge.denominator;
        if (edge.remainder != 0) {
            ++edge.column;
            edge.remainder = edge.denominator - edge.remainder;
        }
        edge.stepWhole = floorDivide(2 * dx, edge.denominator);
        edge.stepRemainder = 2 * dx - edge.stepWhole * edge.denominator;
        return true;
    }

    // Whether the remainder carries into the column changes from row to row in no pattern a
    // branch predictor could learn, so the carry is applied as a mask instead of a branch.
    void nextRow() {
        const std::int64_t carry = stepRemainder > remainder ? 1 : 0;
        column += stepWhole + carry;
        remainder += (denominator & -carry) - stepRemainder;
    }
};

// The pixel area of a four-point polygon whose sides run along the axes (the tiles of every frame):
// filling it needs no scanline walk.
std::optional<Rect> axisAlignedRectangle(std::span<const Point> points) {
    if (points.size() != 4) {
        return std::nullopt;
    }
    const Point a = points[0];
    const Point b = points[1];
    const Point c = points[2];
    const Point d = points[3];
    const bool verticalFirst = a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y;
    const bool horizontalFirst = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x;
    if (!verticalFirst && !horizontalFirst) {
        return std::nullopt;
    }
    return Rect{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

int clampTo(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

// Rows hold only a handful of crossings, so insertion sort beats anything cleverer.
void sortCrossings(std::array<double, Canvas::MaxRowCrossings>& crossings, int count) {
    for (int i = 1; i < count; ++i) {
        const double value = crossings[i];
        int j = i;
        for (; j > 0 && crossings[j - 1] > value; --j) {
            crossings[j] = crossings[j - 1];
        }
        crossings[j] = value;
    }
}

} // namespace

// Rows of the full surface get a cache line of padding (see Stride); a smaller one keeps the same.
Canvas::Canvas(int width, int height)
    : width_(std::clamp(width, 0, Width)), height_(std::clamp(height, 0, Height)),
      stride_(width_ + (Stride - Width)),
      pixels_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_)),
      clip_{0, 0, width_, height_} {}

void Canvas::setBrushColour(Colour colour) {
    brushColour_ = colour;
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::setBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    if (style == BrushStyle::Clear) {
        brushColour_ = White;
    }
}

void Canvas::setFont(std::string_view name, int sizePoints, Colour colour) {
    font_.name = name;
    font_.sizePoints = sizePoints;
    font_.sizePixels = 0;
    font_.colour = colour;
}

void Canvas::polygon(std::span<const Point> points) {
    const ClipPlace place = placeInClip(points);
    if (place == ClipPlace::Outside) {
        return;
    }
    // Emscripten's C++ library has no std::ranges::minmax.
    const auto [leftmost, rightmost] = std::minmax_element(
        points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
    const auto [topmost, bottommost] = std::minmax_element(
        points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y; });
    markDrawn(leftmost->x, topmost->y, std::int64_t{rightmost->x} + 1,
              std::int64_t{bottommost->y} + 1);
    if (brushStyle_ == BrushStyle::Solid) {
        fillPolygon(points, brushColour_);
    }
    // Every side of a shape inside the clip (every cell of a composed frame) lies inside it too.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point to = points[i + 1 == points.size() ? 0 : i + 1];
        if (place == ClipPlace::Inside) {
            strokeInsideClip(points[i], to, penColour_);
        } else {
            strokeLine(points[i], to, penColour_);
        }
    }
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    markDrawn(left, top, right, bottom);
    if (brushStyle_ == BrushStyle::Solid) {
        fillArea(left, top, right, bottom, brushColour_);
    }
    fillArea(left, top, right, top + 1, penColour_);
    fillArea(left, bottom - 1, right, bottom, penColour_);
    fillArea(left, top, left + 1, bottom, penColour_);
    fillArea(right - 1, top, right, bottom, penColour_);
}

void Canvas::moveTo(int x, int y) {
    penPosition_ = {x, y};
}

void Canvas::lineTo(int x, int y) {
    markDrawn(std::min(penPosition_.x, x), std::min(penPosition_.y, y),
              std::int64_t{std::max(penPosition_.x, x)} + 1,
              std::int64_t{std::max(penPosition_.y, y)} + 1);
    strokeLine(penPosition_, {x, y}, penColour_);
    penPosition_ = {x, y};
}

void Canvas::textOut(int x, int y, std::string_view text) {
    if (textDrawer_ == nullptr) {
        return;
    }
    // Glyphs may reach past their cell; text is never part of a frame drawn by parts.
    markDrawn(clip_.left, clip_.top, clip_.right, clip_.bottom);
    const Colour* cellFill = brushStyle_ == BrushStyle::Solid ? &brushColour_ : nullptr;
    textDrawer_->drawText(*this, x, y, text, font_, cellFill);
}

int Canvas::textWidth(std::string_view text) const {
    return textDrawer_ != nullptr ? textDrawer_->measure(text, font_).width : 0;
}

Colour Canvas::pixel(int x, int y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        return InvalidPixel;
    }
    return row(y)[x];
}

void Canvas::setPixel(int x, int y, Colour colour) {
    markDrawn(x, y, std::int64_t{x} + 1, std::int64_t{y} + 1);
    paintIfInside(x, y, colour);
}

void Canvas::blendPixel(int x, int y, Colour colour, int coverage) {
    const Colour under = pixel(x, y);
    if (under == InvalidPixel) {
        return;
    }
    const int weight = std::clamp(coverage, 0, 255);
    const auto mix = [weight](int over, int base) {
        return (over * weight + base * (255 - weight) + 127) / 255;
    };
    setPixel(x, y,
             packColour(mix(redOf(colour), redOf(under)), mix(greenOf(colour), greenOf(under)),
                        mix(blueOf(colour), blueOf(under))));
}

void Canvas::fill(Colour colour) {
    markDrawn(0, 0, width_, height_);
    std::fill(pixels_.data(), pixels_.data() + pixels_.size(), colour);
}

void Canvas::setClip(Rect area) {
    clip_.left = std::clamp(area.left, 0, width_);
    clip_.top = std::clamp(area.top, 0, height_);
    clip_.right = std::clamp(area.right, clip_.left, width_);
    clip_.bottom = std::clamp(area.bottom, clip_.top, height_);
}

// Scanline fill: each pixel row is sampled at its centre line, so a vertex (always on a whole
// pixel line) never lies on it. Crossings pair up into spans under the even-odd rule; a span takes
// the pixels whose centres lie in [left crossing, right crossing).
void Canvas::fillPolygon(std::span<const Point> points, Colour colour) {
    if (points.size() < 3) {
        return;
    }
    if (const auto box = axisAlignedRectangle(points)) {
        fillArea(box->left, box->top, box->right, box->bottom, colour);
        return;
    }
    const bool small = points.size() <= MaxSmallPolygonPoints &&
                       std::all_of(points.begin(), points.end(), [](Point p) {
                           return p.x >= -SmallCoordinate && p.x <= SmallCoordinate &&
                                  p.y >= -SmallCoordinate && p.y <= SmallCoordinate;
                       });
    if (small) {
        fillSmallPolygon(points, colour);
        return;
    }
    const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(),
                                                       [](Point a, Point b) { return a.y < b.y; });
    const int firstRow = clampTo(lowest->y, clip_.top, clip_.bottom);
    const int endRow = clampTo(highest->y, clip_.top, clip_.bottom);
    std::array<double, MaxRowCrossings> crossings{};
    for (int y = firstRow; y < endRow; ++y) {
        const int count = rowCrossings(points, y, crossings);
        sortCrossings(crossings, count);
        for (int k = 0; k + 1 < count; k += 2) {
            fillSpan(y, firstColumnFrom(crossings[k]), firstColumnFrom(crossings[k + 1]), colour);
        }
    }
}

// The same fill in exact integer arithmetic, for the polygons every frame is made of: each edge
// walks down the rows keeping the first pixel column whose centre lies at or right of its crossing
// (the crossing's ceiling, less half a pixel) as a quotient and remainder.
void Canvas::fillSmallPolygon(std::span<const Point> points, Colour colour) {
    if (fillMonotonePolygon(points, colour)) {
        return;
    }
    std::array<RowWalker, MaxSmallPolygonPoints> edges;
    int edgeCount = 0;
    int firstRow = clip_.bottom;
    int endRow = clip_.top;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [upper, lower] = edgeDownward(points, i);
        RowWalker& edge = edges[static_cast<std::size_t>(edgeCount)];
        if (RowWalker::start(upper, lower, clip_, edge)) {
            ++edgeCount;
            firstRow = std::min(firstRow, edge.top);
            endRow = std::max(endRow, edge.bottom);
        }
    }
    std::array<std::int64_t, MaxSmallPolygonPoints> columns;
    for (int y = firstRow; y < endRow; ++y) {
        int count = 0;
        for (int e = 0; e < edgeCount; ++e) {
            RowWalker& edge = edges[static_cast<std::size_t>(e)];
            if (y < edge.top || y >= edge.bottom) {
                continue;
            }
            const std::int64_t column = edge.column;
            int j = count++;
            for (; j > 0 && columns[static_cast<std::size_t>(j - 1)] > column; --j) {
                columns[static_cast<std::size_t>(j)] = columns[static_cast<std::size_t>(j - 1)];
            }
            columns[static_cast<std::size_t>(j)] = column;
            edge.nextRow();
        }
        for (int k = 0; k + 1 < count; k += 2) {
            fillSpan(y, clampTo(columns[static_cast<std::size_t>(k)], 0, width_),
                     clampTo(columns[static_cast<std::size_t>(k + 1)], 0, width_), colour);
        }
    }
}

// Most shapes (every quad of the cube) go down from their top vertex to their bottom vertex along
// two chains of edges, so each row crosses exactly one edge of each chain: walking the two chains
// side by side needs no search and no sort. Returns false for other shapes.
bool Canvas::fillMonotonePolygon(std::span<const Point> points, Colour colour) {
    const std::size_t n = points.size();
    std::size_t top = 0;
    std::size_t bottom = 0;
    for (std::size_t i = 1; i < n; ++i) {
        top = points[i].y < points[top].y ? i : top;
        bottom = points[i].y > points[bottom].y ? i : bottom;
    }
    // Around the polygon without a division: these run for every corner of every cell.
    const auto forward = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    const auto backward = [n](std::size_t i) { return i == 0 ? n - 1 : i - 1; };
    for (std::size_t i = top; i != bottom; i = forward(i)) {
        if (points[forward(i)].y < points[i].y) {
            return false;
        }
    }
    for (std::size_t i = bottom; i != top; i = forward(i)) {
        if (points[forward(i)].y > points[i].y) {
            return false;
        }
    }
    // Chain one runs forward from the top vertex, chain two backward, both in row order and
    // meeting at the bottom vertex. Each chain's next edge starts on the row where its last one
    // ended, so each chain needs one walker, started afresh whenever its edge ends.
    // The next edge of a chain with rows in the clip, from vertex `at` on; false at the bottom.
    const auto nextEdge = [&](std::size_t& at, auto step, RowWalker& edge) {
        while (at != bottom) {
            const std::size_t upper = at;
            at = step(at);
            if (RowWalker::start(points[upper], points[at], clip_, edge)) {
                return true;
            }
        }
        return false;
    };
    std::size_t oneAt = top;
    std::size_t twoAt = top;
    RowWalker left{};
    RowWalker right{};
    if (!nextEdge(oneAt, forward, left) || !nextEdge(twoAt, backward, right)) {
        return true; // flat, or wholly above or below the clip
    }
    int y = std::max(left.top, right.top);
    Colour* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * stride_;
    while (true) {
        for (const int stop = std::min(left.bottom, right.bottom); y < stop; ++y, row += stride_) {
            const std::int64_t from = std::min(left.column, right.column);
            const std::int64_t to = std::max(left.column, right.column);
            const int x0 = static_cast<int>(std::max<std::int64_t>(from, clip_.left));
            const int x1 = static_cast<int>(std::min<std::int64_t>(to, clip_.right));
            for (int x = x0; x < x1; ++x) {
                row[x] = colour;
            }
            left.nextRow();
            right.nextRow();
        }
        if ((y >= left.bottom && !nextEdge(oneAt, forward, left)) ||
            (y >= right.bottom && !nextEdge(twoAt, backward, right))) {
            return true;
        }
    }
}

// The x where each edge crosses the centre line of row y; 0 when the row holds more crossings than
// the buffer. Every edge is evaluated from its upper end, so two polygons sharing an edge compute
// the same crossing bit for bit and split its pixels without gap or overlap.
int Canvas::rowCrossings(std::span<const Point> points, int y,
                         std::array<double, MaxRowCrossings>& crossings) const {
    const double centre = y + 0.5;
    int count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [upper, lower] = edgeDownward(points, i);
        if (y < upper.y || y >= lower.y) {
            continue;
        }
        if (count == MaxRowCrossings) {
            return 0;
        }
        const double dx = static_cast<double>(lower.x) - upper.x;
        const double dy = static_cast<double>(lower.y) - upper.y;
        crossings[count++] = upper.x + (centre - upper.y) * dx / dy;
    }
    return count;
}

void Canvas::fillSpan(int y, int x0, int x1, Colour colour) {
    if (y < clip_.top || y >= clip_.bottom) {
        return;
    }
    x0 = std::max(x0, clip_.left);
    x1 = std::min(x1, clip_.right);
    if (x0 >= x1) {
        return;
    }
    Colour* pixel = pixels_.data() + static_cast<std::ptrdiff_t>(y) * stride_;
    std::fill(pixel + x0, pixel + x1, colour);
}

void Canvas::fillArea(int left, int top, int right, int bottom, Colour colour) {
    const int x0 = std::clamp(left, clip_.left, clip_.right);
    const int x1 = std::clamp(right, clip_.left, clip_.right);
    const int y0 = std::clamp(top, clip_.top, clip_.bottom);
    const int y1 = std::clamp(bottom, clip_.top, clip_.bottom);
    if (x0 >= x1) {
        return;
    }
    // A colour of four equal bytes (the black background the frame is cleared to) is a byte
    // pattern the C library fills with the widest stores the processor has.
    const bool byteFill = colour == (colour & 0xFF) * 0x01010101u;
    Colour* row = pixels_.data() + static_cast<std::ptrdiff_t>(y0) * stride_;
    for (int y = y0; y < y1; ++y, row += stride_) {
        if (byteFill) {
            std::memset(row + x0, static_cast<int>(colour & 0xFF),
                        static_cast<std::size_t>(x1 - x0) * sizeof(Colour));
        } else {
            std::fill(row + x0, row + x1, colour);
        }
    }
}

// Bresenham's line from `from` up to, not including, `to`. Step i along the major axis moves the
// minor axis by round(i * minor / major); only the steps whose major coordinate lies on the
// surface are walked, so any coordinates cost at most one surface width of work. All arithmetic is
// in 64 bits: the extent of a line between int coordinates needs 33.
void Canvas::strokeLine(Point from, Point to, Colour colour) {
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const auto major = static_cast<std::uint64_t>(std::llabs(xMajor ? dx : dy));
    const auto minor = static_cast<std::uint64_t>(std::llabs(xMajor ? dy : dx));
    if (major == 0) {
        return;
    }
    if (dy == 0) {
        strokeAlongRow(from, to, colour);
        return;
    }
    if (insideClip(from) && insideClip(to)) {
        strokeInsideClip(from, to, colour);
        return;
    }
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorLow = xMajor ? clip_.left : clip_.top;
    const std::int64_t majorHigh = (xMajor ? clip_.right : clip_.bottom) - 1;

    const auto lastStep = static_cast<std::int64_t>(major) - 1;
    const std::int64_t first =
        std::max<std::int64_t>(0, majorStep > 0 ? majorLow - majorStart : majorStart - majorHigh);
    const std::int64_t last =
        std::min(lastStep, majorStep > 0 ? majorHigh - majorStart : majorStart - majorLow);
    if (first > last) {
        return;
    }
    // (first * minor) < 2^64 because both factors are below 2^32.
    const std::uint64_t scaled = static_cast<std::uint64_t>(first) * minor + major / 2;
    std::uint64_t offset = scaled / major;
    std::uint64_t remainder = scaled % major;
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t along = majorStart + majorStep * i;
        const std::int64_t across = minorStart + minorStep * static_cast<std::int64_t>(offset);
        if (xMajor) {
            paintIfInside(along, across, colour);
        } else {
            paintIfInside(across, along, colour);
        }
        remainder += minor;
        if (remainder >= major) {
            remainder -= major;
            ++offset;
        }
    }
}

// Where a shape, outline included, lies: wholly outside the clip, so that nothing needs drawing;
// wholly inside, so that nothing needs clipping; or across its edge.
Canvas::ClipPlace Canvas::placeInClip(std::span<const Point> points) const {
    if (points.empty()) {
        return ClipPlace::Outside;
    }
    int left = points[0].x;
    int right = points[0].x;
    int top = points[0].y;
    int bottom = points[0].y;
    for (const Point point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    if (right < clip_.left || left >= clip_.right || bottom < clip_.top || top >= clip_.bottom) {
        return ClipPlace::Outside;
    }
    if (left >= clip_.left && right < clip_.right && top >= clip_.top && bottom < clip_.bottom) {
        return ClipPlace::Inside;
    }
    return ClipPlace::Across;
}

// A horizontal line is a span of its row: from its start up to, not including, its end.
void Canvas::strokeAlongRow(Point from, Point to, Colour colour) {
    const std::int64_t left = from.x < to.x ? from.x : std::int64_t{to.x} + 1;
    const std::int64_t right = from.x < to.x ? to.x : std::int64_t{from.x} + 1;
    if (from.y >= 0 && from.y < height_) {
        fillSpan(from.y, clampTo(left, 0, width_), clampTo(right, 0, width_), colour);
    }
}

bool Canvas::insideClip(Point point) const {
    return point.x >= clip_.left && point.x < clip_.right && point.y >= clip_.top &&
           point.y < clip_.bottom;
}

// The same steps as strokeLine for a line whose ends both lie in the clip, so every pixel does too:
// no division to find the first step and no test per pixel.
void Canvas::strokeInsideClip(Point from, Point to, Colour colour) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major = std::abs(xMajor ? dx : dy);
    const int minor = std::abs(xMajor ? dy : dx);
    const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
    const std::ptrdiff_t yStep = dy < 0 ? -stride_ : stride_;
    const std::ptrdiff_t majorStep = xMajor ? xStep : yStep;
    const std::ptrdiff_t minorStep = xMajor ? yStep : xStep;
    Colour* pixel = pixels_.data() + static_cast<std::ptrdiff_t>(from.y) * stride_ + from.x;
    int remainder = major / 2;
    for (int i = 0; i < major; ++i) {
        *pixel = colour;
        pixel += majorStep;
        remainder += minor;
        if (remainder >= major) {
            remainder -= major;
            pixel += minorStep;
        }
    }
}

void Canvas::paintIfInside(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) {
        return;
    }
    pixels_.data()[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_) +
                   static_cast<std::size_t>(x)] = colour;
}

void Canvas::markDrawn(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) {
    const auto within = [](std::int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
    };
    const Rect area{within(left, clip_.left, clip_.right), within(top, clip_.top, clip_.bottom),
                    within(right, clip_.left, clip_.right),
                    within(bottom, clip_.top, clip_.bottom)};
    if (area.width() <= 0 || area.height() <= 0) {
        return;
    }
    drawn_ = drawn_.width() <= 0
                 ? area
                 : Rect{std::min(drawn_.left, area.left), std::min(drawn_.top, area.top),
                        std::max(drawn_.right, area.right), std::max(drawn_.bottom, area.bottom)};
}

} // namespace plix
