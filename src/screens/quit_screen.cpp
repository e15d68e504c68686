#include "screens/quit_screen.h"

#include "screens/layout.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr int S = PanelInset[screen::Quit];

constexpr int YesId = hot::ScoresCorner;
constexpr int NoId = hot::HelpCorner;

// The corners fill the panel's inner bottom corners up to the diagonal five units from its edge.
constexpr std::array<Point, 3> YesShape{{{(S + 1) * G, H - 1 - (S + 1) * G},
                                         {(S + 4) * G, H - 1 - (S + 1) * G},
                                         {(S + 1) * G, H - 1 - (S + 4) * G}}};
constexpr std::array<Point, 3> NoShape{{{W - 1 - (S + 1) * G, H - 1 - (S + 1) * G},
                                        {W - 1 - (S + 4) * G, H - 1 - (S + 1) * G},
                                        {W - 1 - (S + 1) * G, H - 1 - (S + 4) * G}}};

bool onYes(long long x, long long y) {
    return y >= x + (19 - 2 * S) * G && y <= H - 1 - (S + 1) * G && x >= (S + 1) * G;
}

bool onNo(long long x, long long y) {
    return y >= (43 - 2 * S) * G - x && y <= H - 1 - (S + 1) * G && x <= W - 1 - (S + 1) * G;
}

struct Offset {
    int x;
    int y;
};

// Each text's anchor, and how far it moves per language so every wording sits in its place.
constexpr Offset TitleAnchor{W / 2 - G, (S + 3) * G};
constexpr std::array<Offset, LanguageCount> TitleShift{{{0, 0}, {2, 0}, {-13, 0}}};
constexpr Offset YesAnchor{(S + 2) * G + 1, H - (S + 2) * G};
constexpr std::array<Offset, LanguageCount> YesShift{{{0, 0}, {0, 0}, {6, -3}}};
constexpr Offset NoAnchor{W - (S + 2) * G, H - (S + 2) * G};
constexpr std::array<Offset, LanguageCount> NoShift{{{-1, 0}, {6, 0}, {-1, -3}}};

// The top-left of a text: its anchor moved for the language, then by the text's own offset.
Point textPlace(Offset anchor, const std::array<Offset, LanguageCount>& shifts, int language,
                Offset offset) {
    const Offset shift = shifts[static_cast<std::size_t>(language)];
    return {anchor.x + shift.x + offset.x, anchor.y + shift.y + offset.y};
}

void drawCorner(const PanelContext& ctx, std::span<const Point> shape, int id, TextItem label,
                Point place) {
    const ChromeContext chrome = ctx.chrome();
    const Vec4 colour =
        ctx.ui.hotItem == id ? ctx.scheme.buttonHoverColour() : ctx.scheme.buttonColour();
    useFill(chrome, mix(colour, PanelFade, ctx.scheme.background()));
    ctx.canvas.polygon(shape);
    if (ctx.ui.pickMode) {
        return;
    }
    ctx.canvas.setBrushStyle(BrushStyle::Clear);
    ctx.canvas.setFont("Garamond", 12,
                       deviceColour(mix(ctx.scheme.inkDark(), PanelFade, ctx.scheme.background())));
    ctx.canvas.textOut(place.x, place.y, languageText(label, ctx.language));
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
}

} // namespace

void drawYesCorner(const PanelContext& ctx) {
    drawCorner(ctx, YesShape, YesId, TextItem::Yes,
               textPlace(YesAnchor, YesShift, ctx.language, {-12, -6}));
}

void drawNoCorner(const PanelContext& ctx) {
    drawCorner(ctx, NoShape, NoId, TextItem::No,
               textPlace(NoAnchor, NoShift, ctx.language, {-14, -6}));
}

void drawQuitScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, S);
    if (closing) {
        return;
    }
    drawFrameRing(chrome, S, PanelFade);
    drawCornerBand(chrome, BottomCorners, S, PanelFade);
    if (!ctx.ui.pickMode) {
        const Point title = textPlace(TitleAnchor, TitleShift, ctx.language, {-6, -6});
        ctx.canvas.setBrushStyle(BrushStyle::Clear);
        ctx.canvas.setFont("Garamond", 15, deviceColour(ctx.scheme.faceColour()));
        ctx.canvas.textOut(title.x, title.y, languageText(TextItem::QuitQuestion, ctx.language));
        ctx.canvas.setBrushStyle(BrushStyle::Solid);
    }
    drawYesCorner(ctx);
    drawNoCorner(ctx);
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

void pressQuitScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    ctx.ui.hotItem = hot::Nothing;
    if (onCloseCell(S, x, y)) {
        actions.closePanelTo(screen::Game);
    }
    if (onYes(x, y)) {
        actions.quitProgram();
        return;
    }
    if (onNo(x, y)) {
        actions.closePanelTo(screen::Game);
    }
}

int quitHoverTest(int x, int y) {
    if (onYes(x, y)) {
        return YesId;
    }
    if (onNo(x, y)) {
        return NoId;
    }
    return hot::Nothing;
}

} // namespace plix
