#pragma once

#include "engine/vec4.h"
#include "platform/drawing/canvas.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"

#include <string_view>

namespace plix {

// What the chrome (the control bar, the panel frames and their controls) draws with.
struct ChromeContext {
    Canvas& canvas;
    const ColourScheme& scheme;
    const UiState& ui;
    float arcSegments; // chords of every icon arc
};

constexpr float PanelFade = 0.2f;    // the fixed fade of every panel
constexpr float PressedFade = 0.15f; // the extra fade of a control drawn pressed
constexpr int ShadeStep = 2;         // between neighbouring tile tones

// (1 - t) colour + t background, per channel.
Vec4 mix(Vec4 colour, double t, Vec4 background);

// The fill of a clickable control at fade t: pressed, else hovered (the hover item is id), else
// plain. A pressed control ignores hovering.
Vec4 controlFill(const ChromeContext& ctx, bool pressed, HotItem id, float fade);

// Brush fill and pen fill + OutlineLift, or both the background colour during an identification
// pass: the chrome never carries identification colours.
void useFill(const ChromeContext& ctx, Vec4 fill);

// Clears the square of the frame at inset (grid units) and one pixel around it to the background.
void clearPanel(const ChromeContext& ctx, int inset);

// The ring of tiles one grid unit wide at inset, in four tones that restart with every ring.
void drawFrameRing(const ChromeContext& ctx, int inset, float fade);

// Which corners of a frame carry the diagonal band.
struct BandCorners {
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;
};
constexpr BandCorners AllCorners{true, true, true, true};
constexpr BandCorners BottomCorners{false, true, false, true};

// The five-piece diagonal band across the inner side of each chosen corner. Each piece is drawn at
// every chosen corner (top-left, bottom-left, top-right, bottom-right) before the next piece.
void drawCornerBand(const ChromeContext& ctx, BandCorners corners, int inset, float fade);

// The close box in the top-right cell of the frame at inset; inset 0 is the control bar's own and
// fades with the bar, every panel's uses PanelFade.
void drawCloseBox(const ChromeContext& ctx, bool pressed, int inset);

// A clickable line of text underlined in ink, lighter while hovered, centred in its box or ending
// at its right; the box is its identification image.
enum class ItemAlign { Centred, Right };
void drawTextItem(const ChromeContext& ctx, HotItem item, Rect box, std::string_view text,
                  int points, Vec4 ink, ItemAlign align);

} // namespace plix
