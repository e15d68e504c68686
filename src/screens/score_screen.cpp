#include "screens/score_screen.h"

#include "scores/score_table.h"
#include "screens/layout.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int S = PanelInset[screen::HighScores];

// Layout anchors: the window's middle, and two units below the panel's top edge.
constexpr float Cx = H / 2;
constexpr float Cy = (S + 2) * G + 5;

struct Title {
    std::string_view text;
    float dx;
};

// The list's title by language, each centred where the Hungarian one stands.
constexpr std::array<Title, LanguageCount> Titles{{
    {"Eredm\xE9nylista", -55},
    {"High scores", -45},
    {"Bestenliste", -41},
}};

void drawRows(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    // Every text cell is painted in the panel's own background.
    canvas.setBrushColour(deviceColour(ctx.scheme.background()));
    canvas.setFont("Garamond", 15, deviceColour(ctx.scheme.faceColour()));
    const Title& title = Titles[static_cast<std::size_t>(ctx.language)];
    canvas.textOut(truncateToInt(Cx + title.dx), truncateToInt(Cy - 10), title.text);
    const Colour nameColour = deviceColour(ctx.scheme.faceColour());
    const Colour timeColour = deviceColour(ctx.scheme.holeColour());
    for (int row = 0; row < ScorePlaces; ++row) {
        const int y = truncateToInt(Cy + 20 + 20 * static_cast<float>(row));
        canvas.setFont("Garamond", 12, nameColour);
        canvas.textOut(truncateToInt(Cx - 70), y, ctx.scores.name(ctx.currentGame, row));
        canvas.setFont("Garamond", 12, timeColour);
        canvas.textOut(truncateToInt(Cx + 34), y, ctx.scores.time(ctx.currentGame, row));
    }
}

} // namespace

void drawScoreScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, S);
    if (closing) {
        return;
    }
    drawFrameRing(chrome, S, PanelFade);
    if (!ctx.ui.pickMode) {
        drawRows(ctx);
    }
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

void pressScoreScreen(const PanelContext&, PanelActions& actions, int x, int y) {
    if (onCloseCell(S, x, y)) {
        actions.closePanelTo(screen::Game);
    }
}

} // namespace plix
