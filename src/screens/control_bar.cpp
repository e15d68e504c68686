#include "screens/control_bar.h"

#include "engine/strokes.h"
#include "screens/control_areas.h"
#include "screens/layout.h"

#include <algorithm>
#include <array>
#include <span>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

constexpr float IconScale = 2.2f;
constexpr const char* IconFont = "Garamond";

// The icon inks: they follow the bar's fade but not the pressed or hover look.
struct Inks {
    Colour dark;
    Colour light;
};

Inks iconInks(const ChromeContext& ctx) {
    const float fade = ctx.ui.barFade;
    const Vec4 background = ctx.scheme.background();
    return {deviceColour(mix(ctx.scheme.inkDark(), fade, background)),
            deviceColour(mix(ctx.scheme.inkLight(), fade, background))};
}

Point pixelAt(float x, float y) {
    return {truncateToInt(x), truncateToInt(y)};
}

void strokePath(Canvas& canvas, Colour colour, std::span<const Point> path) {
    canvas.setPenColour(colour);
    canvas.moveTo(path.front().x, path.front().y);
    for (const Point p : path.subspan(1)) {
        canvas.lineTo(p.x, p.y);
    }
}

// The area a control's shape spans, its right and bottom outline excluded.
Rect boundsOf(std::span<const Point> shape) {
    Rect bounds{shape[0].x, shape[0].y, shape[0].x, shape[0].y};
    for (const Point p : shape) {
        bounds = {std::min(bounds.left, p.x), std::min(bounds.top, p.y),
                  std::max(bounds.right, p.x), std::max(bounds.bottom, p.y)};
    }
    return bounds;
}

// The brush still holds the control's fill, so the text's cell is filled opaquely with it. The
// cell is kept within the control: a tall face's cell would otherwise reach over the ring.
void iconText(Canvas& canvas, Rect control, int x, int y, const char* text, int sizePoints,
              Colour colour) {
    const Rect outer = canvas.clip();
    canvas.setClip(Rect{std::max(outer.left, control.left), std::max(outer.top, control.top),
                        std::min(outer.right, control.right),
                        std::min(outer.bottom, control.bottom)});
    canvas.setFont(IconFont, sizePoints, colour);
    canvas.textOut(x, y, text);
    canvas.setClip(outer);
}

// A circle as two half arcs, twelve chords in all.
void iconCircle(const ChromeContext& ctx, int cx, int cy, float radius, Colour colour) {
    screenArc(ctx.canvas, cx, cy, 0.0f, 0.0f, 180.0f, radius, radius, colour, ctx.arcSegments);
    screenArc(ctx.canvas, cx, cy, 0.0f, 180.0f, 360.0f, radius, radius, colour, ctx.arcSegments);
}

// Fills the control's shape. Returns whether its icon follows: not in an identification pass.
bool drawControlShape(const ChromeContext& ctx, bool pressed, const ControlArea& control) {
    useFill(ctx, controlFill(ctx, pressed, control.id, ctx.ui.barFade));
    ctx.canvas.polygon(control.outline());
    return !ctx.ui.pickMode;
}

// A circle with an arrowhead at its rightmost point, around a dot.
void drawNewGameIcon(const ChromeContext& ctx, Inks inks) {
    Canvas& canvas = ctx.canvas;
    const int cx = W - 2 * G;
    const int cy = G + truncateToInt(0.97f * static_cast<float>(G));
    const int radius = G / 2;
    const float dotRadius = 0.1f * static_cast<float>(G);
    screenArc(canvas, cx, cy, 0.0f, 0.0f, 360.0f, dotRadius, dotRadius, inks.light,
              ctx.arcSegments);

    const Point tip{W - G - G / 2, cy};
    const int q = G / 4;
    canvas.setPenColour(inks.dark);
    canvas.moveTo(tip.x, tip.y);
    canvas.lineTo(tip.x + q - 2, tip.y + q + 2);
    canvas.moveTo(tip.x, tip.y);
    canvas.lineTo(tip.x - q - 2, tip.y + q - 1);

    iconCircle(ctx, cx, cy, static_cast<float>(radius), inks.dark);
}

// One cube face with its four buttons: a square in an octagon, holding four small squares.
void drawGamesIcon(const ChromeContext& ctx, Inks inks) {
    Canvas& canvas = ctx.canvas;
    const float k = IconScale;
    const auto cx = static_cast<float>(2 * G - 1);
    const auto cy = static_cast<float>(2 * G - 1);

    canvas.setPenColour(inks.light);
    const Point low = pixelAt(cx - 3.5f * k, cy - 3.5f * k);
    const Point high = pixelAt(cx + 3.5f * k, cy + 3.5f * k);
    canvas.rectangle(low.x, low.y, high.x, high.y);

    const std::array<Point, 9> octagon{{
        pixelAt(cx - 4 * k - 1, cy - 3.5f * k - 1),
        pixelAt(cx - 4 * k - 1, cy + 3.5f * k),
        pixelAt(cx - 3.5f * k - 1, cy + 4 * k),
        pixelAt(cx + 3.5f * k, cy + 4 * k),
        pixelAt(cx + 4 * k, cy + 3.5f * k),
        pixelAt(cx + 4 * k, cy - 3.5f * k - 1),
        pixelAt(cx + 3.5f * k, cy - 4 * k - 1),
        pixelAt(cx - 3.5f * k - 1, cy - 4 * k - 1),
        pixelAt(cx - 4 * k - 1, cy - 3.5f * k - 1),
    }};
    strokePath(canvas, inks.dark, octagon);

    // Top-left, top-right, bottom-left, bottom-right. The canvas draws nothing for a rectangle
    // given right to left or bottom to top, so each square's corners are put in order first.
    constexpr std::array<std::array<float, 2>, 4> Quadrants{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    for (const auto& [sx, sy] : Quadrants) {
        const Point inner = pixelAt(cx + sx * 0.5f * k, cy + sy * 0.5f * k);
        const Point outer = pixelAt(cx + sx * 2.5f * k, cy + sy * 2.5f * k);
        canvas.rectangle(std::min(inner.x, outer.x), std::min(inner.y, outer.y),
                         std::max(inner.x, outer.x), std::max(inner.y, outer.y));
    }
}

// A podium of three blocks carrying the digits 1, 2 and 3.
void drawScoresIcon(const ChromeContext& ctx, Inks inks) {
    Canvas& canvas = ctx.canvas;
    const float k = IconScale;
    const int cx = 2 * G + 1;
    const int cy = H - 2 * G;
    const Rect control = boundsOf(control_areas::ScoresCorner.outline());
    iconText(canvas, control, cx - 10, cy, "2", 7, inks.light);
    iconText(canvas, control, cx + 8, cy + 2, "3", 5, inks.light);
    iconText(canvas, control, cx - 2, cy - 4, "1", 10, inks.dark);

    const auto x = static_cast<float>(cx);
    const auto y = static_cast<float>(cy);
    const std::array<Point, 9> podium{{
        pixelAt(x + 2 * k, y - k),
        pixelAt(x - 2 * k, y - k),
        pixelAt(x - 2 * k, y),
        pixelAt(x - 6 * k, y),
        pixelAt(x - 6 * k, y + 4.5f * k),
        pixelAt(x + 6 * k, y + 4.5f * k),
        pixelAt(x + 6 * k, y + k),
        pixelAt(x + 2 * k, y + k),
        pixelAt(x + 2 * k, y - k),
    }};
    strokePath(canvas, inks.dark, podium);
}

// A question mark in a circle.
void drawHelpIcon(const ChromeContext& ctx, Inks inks) {
    const int ax = W - 2 * G - 1;
    const int ay = H - 2 * G - 1;
    iconText(ctx.canvas, boundsOf(control_areas::HelpCorner.outline()), ax, ay - 11, "?", 19,
             inks.dark);
    iconCircle(ctx, ax + 3, ay + 3, 0.6f * static_cast<float>(G), inks.light);
}

void drawAboutIcon(const ChromeContext& ctx, Inks inks) {
    iconText(ctx.canvas, boundsOf(control_areas::AboutBox.outline()), G / 2, H - G, "i",
             truncateToInt(0.7f * static_cast<float>(G)), inks.dark);
}

} // namespace

void drawControlBar(const ChromeContext& ctx, bool newGamePressed) {
    const float fade = ctx.ui.barFade;
    drawFrameRing(ctx, 0, fade);
    drawCornerBand(ctx, AllCorners, 0, fade);
    drawCloseBox(ctx, ctx.ui.screenState == Screen::Quit, 0);
    drawNewGameCorner(ctx, newGamePressed);
    drawGamesCorner(ctx, false);
    drawScoresCorner(ctx, false);
    drawHelpCorner(ctx, false);
    drawAboutBox(ctx, ctx.ui.screenState == Screen::About);
}

void drawNewGameCorner(const ChromeContext& ctx, bool pressed) {
    if (drawControlShape(ctx, pressed, control_areas::NewGameCorner)) {
        drawNewGameIcon(ctx, iconInks(ctx));
    }
}

void drawGamesCorner(const ChromeContext& ctx, bool pressed) {
    if (drawControlShape(ctx, pressed, control_areas::GamesCorner)) {
        drawGamesIcon(ctx, iconInks(ctx));
    }
}

void drawScoresCorner(const ChromeContext& ctx, bool pressed) {
    if (drawControlShape(ctx, pressed, control_areas::ScoresCorner)) {
        drawScoresIcon(ctx, iconInks(ctx));
    }
}

void drawHelpCorner(const ChromeContext& ctx, bool pressed) {
    if (drawControlShape(ctx, pressed, control_areas::HelpCorner)) {
        drawHelpIcon(ctx, iconInks(ctx));
    }
}

void drawAboutBox(const ChromeContext& ctx, bool pressed) {
    if (drawControlShape(ctx, pressed, control_areas::AboutBox)) {
        drawAboutIcon(ctx, iconInks(ctx));
    }
}

bool isBarDragArea(int x, int y) {
    const bool inWindow = x >= 0 && x < W && y >= 0 && y < H;
    const bool onRing = x < G || x >= W - G || y < G || y >= H - G;
    return inWindow && onRing && barControlAt(x, y) == HotItem::Nothing;
}

} // namespace plix
