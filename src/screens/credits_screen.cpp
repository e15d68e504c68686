#include "screens/credits_screen.h"

#include "screens/layout.h"

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int K = panelInset(Screen::Credits);

// Reference point of the texts: the window's middle, two units below the panel's top edge.
constexpr int C = H / 2;
constexpr int T = (K + 2) * G + 5;

void drawTitle(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", 15, deviceColour(ctx.scheme.faceColour()));
    canvas.textOut(C - 29, T - 10, "PLIX");
    canvas.setFont("Garamond", 12, deviceColour(ctx.scheme.holeColour()));
    canvas.textOut(C - 24, T + 8, "v. 1.0"); // under the name's middle
}

// The labels take the colours of the game being played: captions and names alternate, top down.
void showLabels(const PanelContext& ctx) {
    FormControls& controls = ctx.controls;
    const Colour caption = deviceColour(ctx.scheme.holeColour());
    const Colour name = deviceColour(ctx.scheme.faceColour());
    for (std::size_t i = 0; i < controls.creditLabels.size(); ++i) {
        controls.creditLabels[i].setTextColour(i % 2 == 0 ? caption : name);
    }
    controls.showCredits(true);
}

} // namespace

void drawCreditsScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, K);
    if (closing) {
        // The labels go before the game frame is composed, so none is left over the cube.
        ctx.controls.showCredits(false);
        return;
    }
    drawFrameRing(chrome, K, PanelFade);
    drawTitle(ctx);
    showLabels(ctx);
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, K);
    if (present) {
        ctx.present();
    }
}

void pressCreditsScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    ctx.ui.hotItem = HotItem::Nothing;
    if (onCloseCell(K, x, y)) {
        actions.closePanelTo(Screen::Game);
    }
}

} // namespace plix
