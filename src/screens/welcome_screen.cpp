#include "screens/welcome_screen.h"

#include "screens/layout.h"
#include "screens/welcome_texts.h"

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int S = panelInset(Screen::Welcome);

// The greeting and the invitation stand where the help screen's question and goal do.
constexpr int GreetingTop = (S + 2) * G + 5 - 15;
constexpr int StartTop = (S + 2) * G + 5 + 274;
constexpr int HeadingPoints = 13;
// The lines between them, in the rule texts' size, centred in the room left.
constexpr int LinePoints = 11;
constexpr int LinePitch = 17;
constexpr int GapPitch = 8; // an empty line
constexpr int LinesMiddle = (GreetingTop + 22 + StartTop) / 2;

constexpr int linesHeight(const WelcomeTexts& texts) {
    int height = 0;
    for (const std::string_view line : texts.lines) {
        height += line.empty() ? GapPitch : LinePitch;
    }
    return height;
}

void drawCentred(Canvas& canvas, int top, std::string_view text) {
    canvas.textOut(W / 2 - canvas.textWidth(text) / 2, top, text);
}

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const WelcomeTexts& texts = WelcomeTextsByLanguage[index(ctx.language)];
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", HeadingPoints, deviceColour(ctx.scheme.faceColour()));
    drawCentred(canvas, GreetingTop, texts.greeting);
    drawCentred(canvas, StartTop, texts.start);
    canvas.setFont("Garamond", LinePoints, deviceColour(ctx.scheme.holeColour()));
    int top = LinesMiddle - linesHeight(texts) / 2;
    for (const std::string_view line : texts.lines) {
        if (!line.empty()) {
            drawCentred(canvas, top, line);
        }
        top += line.empty() ? GapPitch : LinePitch;
    }
    canvas.setBrushStyle(BrushStyle::Solid);
}

} // namespace

void drawWelcomeScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, S);
    if (closing) {
        return;
    }
    drawFrameRing(chrome, S, PanelFade);
    if (!ctx.ui.pickMode) {
        drawTexts(ctx);
    }
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

// The welcome has nothing to choose: a press anywhere starts the game.
void pressWelcomeScreen(const PanelContext&, PanelActions& actions, int, int) {
    actions.closeWelcome();
}

} // namespace plix
