/*
 * Asks whether to leave the program and turns the answer into a form action. Drawing goes from the
 * cleared panel through the ring and corner band to the question, the two answers and the close
 * box, and is presented last if asked. The hover test gives an answer's id; once that is the ui's
 * hot item, drawCorner paints the corner in the hover colour. A press clears the hot item before
 * it acts.
 */
#include "screens/quit_screen.h"

#include "screens/control_areas.h"
#include "screens/layout.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr int S = panelInset(Screen::Quit);

// Holds absolute positions for the anchors and relative moves for the shifts, both in pixels.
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
Point textPlace(Offset anchor, const std::array<Offset, LanguageCount>& shifts, Language language,
                Offset offset) {
    // The German Yes, for example, lands at x = (S + 2) * 18 + 1 + 6 - 12 = (S + 2) * 18 - 5, and
    // 3 + 6 = 9 pixels above its anchor's y.
    const Offset shift = shifts[index(language)];
    return {anchor.x + shift.x + offset.x, anchor.y + shift.y + offset.y};
}

void drawCorner(const PanelContext& ctx, const ControlArea& corner, TextItem label, Point place) {
    const ChromeContext chrome = ctx.chrome();
    const Vec4 colour =
        ctx.ui.hotItem == corner.id ? ctx.scheme.buttonHoverColour() : ctx.scheme.buttonColour();
    useFill(chrome, mix(colour, PanelFade, ctx.scheme.background()));
    ctx.canvas.polygon(corner.outline());
    // Pick mode needs the corner's shape alone, so the label is left off.
    if (ctx.ui.pickMode) {
        return;
    }
    // A clear brush keeps the corner's fill visible behind the letters; the solid style is put
    // back for the drawing that follows.
    ctx.canvas.setBrushStyle(BrushStyle::Clear);
    ctx.canvas.setFont("Garamond", 12,
                       deviceColour(mix(ctx.scheme.inkDark(), PanelFade, ctx.scheme.background())));
    ctx.canvas.textOut(place.x, place.y, languageText(label, ctx.language));
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
}

} // namespace

void drawYesCorner(const PanelContext& ctx) {
    drawCorner(ctx, control_areas::QuitYes, TextItem::Yes,
               textPlace(YesAnchor, YesShift, ctx.language, {-12, -6}));
}

void drawNoCorner(const PanelContext& ctx) {
    drawCorner(ctx, control_areas::QuitNo, TextItem::No,
               textPlace(NoAnchor, NoShift, ctx.language, {-14, -6}));
}

void drawQuitScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, S);
    // This panel shows no form controls, so clearing the square is enough. The return comes before
    // the present, so a closing call ignores that flag.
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
    // The answers come after the corner band so that they lie on top of it.
    drawYesCorner(ctx);
    drawNoCorner(ctx);
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

void pressQuitScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    ctx.ui.hotItem = HotItem::Nothing;
    if (onCloseCell(S, x, y)) {
        actions.closePanelTo(Screen::Game);
    }
    for (const ControlArea& answer : QuitAnswers) {
        // Presses are tested against press(), while hovering uses the hover area. The first match
        // ends the search, and an answer other than QuitProgram goes back to the game.
        if (answer.press().contains(x, y)) {
            if (answer.action == ControlAction::QuitProgram) {
                actions.quitProgram();
            } else {
                actions.closePanelTo(Screen::Game);
            }
            return;
        }
    }
}

// Needs no drawing pass, only the areas; the first one holding the point wins.
HotItem quitHoverTest(int x, int y) {
    for (const ControlArea& answer : QuitAnswers) {
        if (answer.hover.contains(x, y)) {
            return answer.id;
        }
    }
    return HotItem::Nothing;
}

} // namespace plix
