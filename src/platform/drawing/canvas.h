#pragma once

#include "platform/drawing/black_pixels.h"
#include "platform/drawing/colour.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace plix {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(Rect, Rect) = default;
};

enum class BrushStyle { Solid, Clear };

struct Font {
    std::string name = "Garamond";
    int sizePoints = 10;
    Colour colour = Black;
    // The form's controls size their fonts in pixels of em; when set, this wins over sizePoints.
    int sizePixels = 0;
};

// The size of a text cell: the sum of the glyph advances by the face's ascent plus descent.
struct TextExtent {
    int width = 0;
    int height = 0;
};

class Canvas;

// Draws text into a canvas; the FreeType text engine implements it. Texts are Windows-1250 bytes.
class TextDrawer {
public:
    virtual ~TextDrawer() = default;
    // Draws text with its cell's top-left at (x, y); fills the cell first when cellFill is given.
    // Returns the cell's width in pixels.
    virtual int drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                         const Colour* cellFill) = 0;
    virtual TextExtent measure(std::string_view text, const Font& font) = 0;
};

// The offscreen frame buffer: a surface of packed colours, 1024 x 768 unless made smaller, that
// reads back exactly what was drawn. Shapes and lines are never anti-aliased; every call clips to
// the surface.
class Canvas {
public:
    static constexpr int Width = 1024;
    // Pixels from the start of one row to the next in memory. Rows exactly 4 KiB apart would put
    // every pixel of a column into the same set of the processor's first-level cache, which a tall
    // polygon or a steep line then keeps evicting; one cache line of padding spreads them out.
    static constexpr int Stride = Width + 16;
    static constexpr int Height = 768;

    Canvas() : Canvas(Width, Height) {}
    // A smaller surface for a picture that needs less, such as the icon.
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels from the start of one row to the next in memory.
    int stride() const { return stride_; }

    void setPenColour(Colour colour) { penColour_ = colour; }
    Colour penColour() const { return penColour_; }

    // Assigning a colour makes the brush solid again; choosing the clear style resets it to white.
    void setBrushColour(Colour colour);
    void setBrushStyle(BrushStyle style);
    Colour brushColour() const { return brushColour_; }
    BrushStyle brushStyle() const { return brushStyle_; }

    Font& font() { return font_; }
    const Font& font() const { return font_; }
    void setFont(std::string_view name, int sizePoints, Colour colour);

    // Fills with the brush (even-odd, pixel centres inside, right and bottom boundaries excluded),
    // then outlines the closed path with the pen as lineTo does.
    void polygon(std::span<const Point> points);
    // Right and bottom excluded: fills with the brush, borders with the pen.
    void rectangle(int left, int top, int right, int bottom);
    void moveTo(int x, int y);
    // A one-pixel line from the pen position that leaves its end pixel unpainted.
    void lineTo(int x, int y);
    Point penPosition() const { return penPosition_; }

    // Draws text in the current font; with a solid brush the text cell is filled first.
    void textOut(int x, int y, std::string_view text);
    // The width of text in the current font; 0 without a text drawer.
    int textWidth(std::string_view text) const;
    void setTextDrawer(TextDrawer* drawer) { textDrawer_ = drawer; }

    // Outside the surface a read gives InvalidPixel and a write does nothing.
    static constexpr Colour InvalidPixel = 0xFFFFFFFF;
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour colour);
    // Mixes colour over the pixel with coverage 0 ... 255 (used by anti-aliased text only).
    void blendPixel(int x, int y, Colour colour, int coverage);

    void fill(Colour colour);

    // Limits every drawing call to a rectangle of the surface (reads are not limited). An
    // identification pass that only needs the pixel under the pointer draws through a one-pixel
    // clip.
    void setClip(Rect area);
    void resetClip() { clip_ = Rect{0, 0, width_, height_}; }
    Rect clip() const { return clip_; }
    // Row y; the next row starts stride() pixels on.
    const Colour* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride_);
    }

    // A rectangle around every pixel the drawing calls since the last take may have changed (text
    // counts as the whole clip); empty when none drew. Taking it starts the next one empty.
    Rect takeDrawnArea() { return std::exchange(drawn_, Rect{}); }

    // The polygon fill keeps its edge crossings in a fixed buffer; a pixel row crossed by more
    // edges than this is left unfilled (the outline is still drawn).
    static constexpr int MaxRowCrossings = 64;
    // Polygons this small, with coordinates this near the surface, are filled in exact integer
    // arithmetic; others take the general path.
    static constexpr std::size_t MaxSmallPolygonPoints = 16;
    static constexpr int SmallCoordinate = 1 << 20;

private:
    void fillPolygon(std::span<const Point> points, Colour colour);
    void fillSmallPolygon(std::span<const Point> points, Colour colour);
    bool fillMonotonePolygon(std::span<const Point> points, Colour colour);
    int rowCrossings(std::span<const Point> points, int y,
                     std::array<double, MaxRowCrossings>& crossings) const;
    void fillSpan(int y, int x0, int x1, Colour colour);
    void fillArea(int left, int top, int right, int bottom, Colour colour);
    void strokeLine(Point from, Point to, Colour colour);
    void strokeAlongRow(Point from, Point to, Colour colour);
    bool insideClip(Point point) const;
    enum class ClipPlace { Outside, Inside, Across };
    ClipPlace placeInClip(std::span<const Point> points) const;
    void strokeInsideClip(Point from, Point to, Colour colour);
    void paintIfInside(std::int64_t x, std::int64_t y, Colour colour);
    void markDrawn(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    int width_;
    int height_;
    int stride_;
    BlackPixels pixels_;
    Colour penColour_ = Black;
    Colour brushColour_ = White;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Font font_;
    Point penPosition_;
    TextDrawer* textDrawer_ = nullptr;
    Rect clip_;
    Rect drawn_;
};

} // namespace plix
