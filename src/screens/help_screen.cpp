#include "screens/help_screen.h"

#include "puzzle/game_traits.h"
#include "screens/help_texts.h"
#include "screens/layout.h"

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int S = panelInset(Screen::Help);

// Layout anchors: the window's middle, and two units below the panel's top edge.
constexpr float Cx = H / 2;
constexpr float Cy = (S + 2) * G + 5;

// The image is given the game's picture at every draw; the file is read only the first time.
void showPicture(const PanelContext& ctx, Game game) {
    FormControls& controls = ctx.controls;
    controls.rulesPicture.setPicture(controls.pictures.find(HelpPictureFiles[index(game)]));
}

void hideControls(const PanelContext& ctx) {
    ctx.controls.layer.setVisible(ctx.controls.rulesPicture, false);
    for (Memo& memo : ctx.controls.ruleTexts) {
        ctx.controls.layer.setVisible(memo, false);
    }
}

// Every game shows the first three rule texts; a sign game adds its own, the others stay hidden.
// The texts take the live scheme's colour at every draw.
void showControls(const PanelContext& ctx, Game game) {
    const Colour ink = deviceColour(ctx.scheme.holeColour());
    const int signText = SignRuleTextOfGame[index(game)];
    for (std::size_t i = 0; i < ctx.controls.ruleTexts.size(); ++i) {
        Memo& memo = ctx.controls.ruleTexts[i];
        const bool shown = i < CommonRuleTexts || static_cast<int>(i) == signText;
        memo.setTextColour(ink);
        ctx.controls.layer.setVisible(memo, shown);
    }
    ctx.controls.layer.setVisible(ctx.controls.rulesPicture, true);
}

// The keys beside the picture, one column flush left and one flush right, in a smaller size; for
// fingers, what fingers do instead.
void drawKeyColumns(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const auto language = index(ctx.language);
    canvas.setFont("Garamond", 10, deviceColour(ctx.scheme.faceColour()));
    const bool fingers = ctx.host.fingersPlay();
    const KeyLines& turning = (fingers ? TurningTouches : TurningKeys)[language];
    int y = keyColumnTop(turning, KeyColumnMiddle);
    for (const std::string_view line : turning.lines()) {
        canvas.textOut(KeyColumnLeft, y, line);
        y += KeyLinePitch;
    }
    const KeyLines& takeBack = (fingers ? TakeBackTouches : TakeBackKeys)[language];
    y = keyColumnTop(takeBack, TakeBackColumnMiddle);
    for (const std::string_view line : takeBack.lines()) {
        canvas.textOut(KeyColumnRight - canvas.textWidth(line), y, line);
        y += KeyLinePitch;
    }
}

void drawLines(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const auto language = index(ctx.language);
    canvas.setBrushColour(deviceColour(ctx.scheme.background()));
    canvas.setFont("Garamond", 13, deviceColour(ctx.scheme.faceColour()));
    const HelpLine& question = HelpQuestion[language];
    const HelpLine& goal = HelpGoal[language];
    canvas.textOut(truncateToInt(Cx + static_cast<float>(question.dx)), truncateToInt(Cy - 15),
                   question.text);
    canvas.textOut(truncateToInt(Cx + static_cast<float>(goal.dx)), truncateToInt(Cy + 274),
                   goal.text);
    drawKeyColumns(ctx);
}

} // namespace

void drawHelpScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    showPicture(ctx, ctx.helpGame);
    clearPanel(chrome, S);
    if (closing) {
        hideControls(ctx);
        return;
    }
    drawFrameRing(chrome, S, PanelFade);
    if (!ctx.ui.pickMode) {
        drawLines(ctx);
        showControls(ctx, ctx.helpGame);
    }
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, S);
    // One present shows the panel with its controls on top; presenting before the controls were
    // shown as well would put nothing on the screen that this one does not.
    if (present) {
        ctx.present();
    }
}

void pressHelpScreen(const PanelContext&, PanelActions& actions, int x, int y) {
    if (onCloseCell(S, x, y)) {
        actions.closeHelp();
    }
}

} // namespace plix
