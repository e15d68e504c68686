/*
 * Draws the chrome shared by the bar and the panels: the tiled ring, the corner bands, the close
 * box and the text items. Colours are computed as Vec4, faded toward the background by mix, and
 * set on the canvas by useFill, after which the shapes are drawn with whatever brush and pen are
 * current. In pick mode the chrome is painted in the plain background colour, while text items are
 * painted in their identification colours.
 */
#include "screens/frame.h"

#include "render/identification.h"
#include "screens/control_areas.h"
#include "screens/layout.h"

#include <array>
#include <cstddef>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
// The window is this many grid units wide: pixel column W - 1 - k G equals (GridCells - k) G.
constexpr int GridCells = (W - 1) / G;

// Added to every channel of the ring's base colour for tones 1 ... 4.
constexpr std::array<int, 4> ToneSteps{ShadeStep, 0, 2 * ShadeStep, -ShadeStep};

// The tone is a zero-based index from 0 to 3. The w component passes through unchanged.
Vec4 toned(Vec4 base, int tone) {
    const auto step = static_cast<float>(ToneSteps[static_cast<std::size_t>(tone)]);
    return {base.x + step, base.y + step, base.z + step, base.w};
}

Vec4 ringBase(const ChromeContext& ctx, float fade) {
    return mix(ctx.scheme.faceColour(), fade, ctx.scheme.background());
}

// A band point (u, v) in grid units from the frame's outer corner, toward the window's middle.
struct BandPoint {
    float u;
    float v;
};

// A triangle uses three points and leaves the fourth empty, so count, not the array's size, tells
// how many to draw.
struct BandPiece {
    std::array<BandPoint, 4> points;
    int count;
    int tone; // 0 ... 3 for tones 1 ... 4
};

// Between the diagonals u + v = 5 and u + v = 6; the end triangles rest on the ring's inner edge.
constexpr std::array<BandPiece, 5> BandPieces{{
    {{{{1, 4}, {1, 5}, {1.5f, 4.5f}, {}}}, 3, 0},
    {{{{1, 4}, {1.5f, 4.5f}, {2.5f, 3.5f}, {2, 3}}}, 4, 1},
    {{{{2, 3}, {2.5f, 3.5f}, {3.5f, 2.5f}, {3, 2}}}, 4, 2},
    {{{{3, 2}, {3.5f, 2.5f}, {4.5f, 1.5f}, {4, 1}}}, 4, 3},
    {{{{4, 1}, {5, 1}, {4.5f, 1.5f}, {}}}, 3, 0},
}};

struct CornerSide {
    bool right;
    bool bottom;
};

// The order in which the corners of a band are visited, for every piece.
constexpr std::array<CornerSide, 4> CornerOrder{{
    {false, false}, // top-left
    {false, true},  // bottom-left
    {true, false},  // top-right
    {true, true},   // bottom-right
}};

bool isChosen(BandCorners corners, CornerSide side) {
    if (side.right) {
        return side.bottom ? corners.bottomRight : corners.topRight;
    }
    return side.bottom ? corners.bottomLeft : corners.topLeft;
}

// The offset is truncated before it is mirrored, so the bands in all four corners are exact mirror
// images. At inset 0, u = 1 gives column G on the left and W - 1 - G on the right.
Point bandPixel(BandPoint p, CornerSide side, int inset) {
    const int across = truncateToInt((static_cast<float>(inset) + p.u) * static_cast<float>(G));
    const int down = truncateToInt((static_cast<float>(inset) + p.v) * static_cast<float>(G));
    return {side.right ? W - 1 - across : across, side.bottom ? H - 1 - down : down};
}

// Only the first count points reach the polygon; the empty fourth point of a triangle would
// otherwise pull it to the window's corner.
void drawBandPiece(const ChromeContext& ctx, const BandPiece& piece, CornerSide side, int inset) {
    std::array<Point, 4> points{};
    for (int i = 0; i < piece.count; ++i) {
        points[static_cast<std::size_t>(i)] =
            bandPixel(piece.points[static_cast<std::size_t>(i)], side, inset);
    }
    ctx.canvas.polygon(
        std::span<const Point>(points.data(), static_cast<std::size_t>(piece.count)));
}

// Draws tile i of each side in the current fill, s being the ring's inset. Top and bottom tiles
// advance rightward, left and right ones downward, with the same a and b. As the tile count comes
// from the width, the ring closes at its corners only in a square window.
void drawRingStep(const ChromeContext& ctx, int s, int i) {
    const int a = (s + i) * G;
    const int b = (s + i + 1) * G;
    const int outer = s * G;
    const int inner = (s + 1) * G;
    const std::array<Point, 4> top{{{a, outer}, {a, inner}, {b, inner}, {b, outer}}};
    const std::array<Point, 4> bottom{
        {{a, H - 1 - outer}, {a, H - 1 - inner}, {b, H - 1 - inner}, {b, H - 1 - outer}}};
    const std::array<Point, 4> left{{{outer, a}, {inner, a}, {inner, b}, {outer, b}}};
    const std::array<Point, 4> right{
        {{W - 1 - outer, a}, {W - 1 - inner, a}, {W - 1 - inner, b}, {W - 1 - outer, b}}};
    ctx.canvas.polygon(top);
    ctx.canvas.polygon(bottom);
    ctx.canvas.polygon(left);
    ctx.canvas.polygon(right);
}

// Sets its own pen, since useFill has left the box's outline colour there. Both strokes start at
// the bottom of the cell and run upward.
void drawCloseCross(const ChromeContext& ctx, int s, float fade) {
    Canvas& canvas = ctx.canvas;
    canvas.setPenColour(deviceColour(mix(ctx.scheme.inkDark(), fade, ctx.scheme.background())));
    canvas.moveTo(W - (s + 1) * G + 4, (s + 1) * G - 5);
    canvas.lineTo(W - s * G - 5, s * G + 4);
    canvas.moveTo(W - s * G - 6, (s + 1) * G - 5);
    canvas.lineTo(W - (s + 1) * G + 3, s * G + 4);
}

} // namespace

// The weight t is the background's share: 0 gives the colour itself, 1 the background. A channel
// of 220 over 0 with t = 0.6 becomes 88. The w component is taken from the colour and not mixed.
Vec4 mix(Vec4 colour, double t, Vec4 background) {
    const auto channel = [t](float c, float b) {
        return static_cast<float>((1.0 - t) * static_cast<double>(c) + t * static_cast<double>(b));
    };
    return {channel(colour.x, background.x), channel(colour.y, background.y),
            channel(colour.z, background.z), colour.w};
}

// Pressed is tested ahead of hover, so a control under the pointer still shows its pressed look.
Vec4 controlFill(const ChromeContext& ctx, bool pressed, HotItem id, float fade) {
    const Vec4 background = ctx.scheme.background();
    if (pressed) {
        // Summed in double: in float 0.45 + 0.15 lands a hair below 0.6 or above it, and a
        // channel of 220 would then drop to 87 instead of 0.4 * 220 = 88.
        return mix(ctx.scheme.buttonColour(), static_cast<double>(fade) + PressedFade, background);
    }
    if (ctx.ui.hotItem == id) {
        return mix(ctx.scheme.buttonHoverColour(), fade, background);
    }
    return mix(ctx.scheme.buttonColour(), fade, background);
}

// Has to come before the shape is drawn, and both colours stay set afterwards: the bar's icon
// texts count on the brush still holding the control's fill. In pick mode the fill passed in is
// ignored.
void useFill(const ChromeContext& ctx, Vec4 fill) {
    if (ctx.ui.pickMode) {
        const Colour background = deviceColour(ctx.scheme.background());
        ctx.canvas.setBrushColour(background);
        ctx.canvas.setPenColour(background);
        return;
    }
    ctx.canvas.setBrushColour(deviceColour(fill));
    ctx.canvas.setPenColour(outlineColour(fill));
}

// The cleared rectangle starts one pixel outside the inset, so the ring's outermost pixels are
// covered as well. It leaves the brush and pen in the background colour.
void clearPanel(const ChromeContext& ctx, int inset) {
    const Colour background = deviceColour(ctx.scheme.background());
    ctx.canvas.setBrushColour(background);
    ctx.canvas.setPenColour(background);
    const int edge = inset * G;
    ctx.canvas.rectangle(edge - 1, edge - 1, W - edge + 1, H - edge + 1);
}

// Each unit of inset takes one tile off both ends of a side, so inset 2 leaves GridCells - 4
// tiles. The tones repeat every four tiles: tile 4 has the tone of tile 0.
void drawFrameRing(const ChromeContext& ctx, int inset, float fade) {
    const Vec4 base = ringBase(ctx, fade);
    const int tilesPerSide = GridCells - 2 * inset;
    for (int i = 0; i < tilesPerSide; ++i) {
        useFill(ctx, toned(base, i % static_cast<int>(ToneSteps.size())));
        drawRingStep(ctx, inset, i);
    }
}

// The pieces form the outer loop, so one fill serves the same piece in every chosen corner.
void drawCornerBand(const ChromeContext& ctx, BandCorners corners, int inset, float fade) {
    const Vec4 base = ringBase(ctx, fade);
    for (const BandPiece& piece : BandPieces) {
        useFill(ctx, toned(base, piece.tone));
        for (CornerSide side : CornerOrder) {
            if (isChosen(corners, side)) {
                drawBandPiece(ctx, piece, side, inset);
            }
        }
    }
}

// Inset 0 is the bar's own box and follows the bar's changing fade; any other inset belongs to a
// panel and uses the fixed one.
void drawCloseBox(const ChromeContext& ctx, bool pressed, int inset) {
    const float fade = inset == 0 ? ctx.ui.barFade : PanelFade;
    const ControlArea cell = closeCell(inset);
    useFill(ctx, controlFill(ctx, pressed, cell.id, fade));
    ctx.canvas.polygon(cell.outline());
    // The cross is left out in pick mode, where its ink would put a stray colour among the
    // identification colours.
    if (!ctx.ui.pickMode) {
        drawCloseCross(ctx, inset, fade);
    }
}

void drawTextItem(const ChromeContext& ctx, HotItem item, Rect box, std::string_view text,
                  int points, Vec4 ink, ItemAlign align) {
    Canvas& canvas = ctx.canvas;
    // The whole box is filled, so the gaps between the letters count as the item too.
    if (ctx.ui.pickMode) {
        const Colour id = identificationColour(item);
        canvas.setBrushColour(id);
        canvas.setPenColour(id);
        canvas.rectangle(box.left, box.top, box.right, box.bottom);
        return;
    }
    if (ctx.ui.hotItem == item) {
        // Hover moves the ink 30 percent toward white: a channel of 100 becomes 146.5.
        ink = mix(ink, 0.3, Vec4{255.0f, 255.0f, 255.0f, 0.0f});
    }
    // With a clear brush the text's cell does not cover what is already drawn behind it.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", points, deviceColour(ink));
    // Measured after setFont, because the width depends on the font just chosen.
    const int width = canvas.textWidth(text);
    // In a box from 100 to 200, a text 40 wide starts at 160 when aligned right and at 130 when
    // centred.
    const int x =
        align == ItemAlign::Right ? box.right - width : (box.left + box.right - width) / 2;
    canvas.textOut(x, box.top, text);
    canvas.setPenColour(deviceColour(ink));
    canvas.moveTo(x, box.bottom - 1);
    canvas.lineTo(x + width, box.bottom - 1);
    // Later shapes need a solid brush again, or they would be drawn without their fill.
    canvas.setBrushStyle(BrushStyle::Solid);
}

} // namespace plix
