#include "screens/win_screen.h"

#include "render/identification.h"
#include "screens/deal_texts.h"
#include "screens/layout.h"
#include "screens/play_texts.h"

#include <array>
#include <charconv>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr int K = panelInset(Screen::Win);

// Reference point of the texts: the window's middle, and two units below the panel's top edge.
constexpr float C = H / 2;
constexpr float T = (K + 2) * G + 5;

// The score-list button: a square centred below the name box.
constexpr int ButtonX = W / 2;
constexpr int ButtonY = (K + 9) * G + 3;
constexpr float ButtonHalf = 17.5f; // half the side of the square
constexpr float PodiumUnit = 2.2f;
constexpr int PressLinePoints = 8;

struct WinText {
    std::string_view text;
    SchemeRecord colour;
    int size;
    float dx;
    float dy;
};

// By language, in drawing order; each stands centred where the Hungarian one stands. The elapsed
// time goes last, between the labels' rows.
constexpr std::array<std::array<WinText, 3>, LanguageCount> Labels{{
    {{
        {"Id\xF5:", SchemeRecord::HoleColour, 11, -10, 19},
        {"N\xE9v:", SchemeRecord::HoleColour, 11, -12, 61},
        {"Nyert !", SchemeRecord::FaceColour, 15, -25, -10},
    }},
    {{
        {"Time:", SchemeRecord::HoleColour, 11, -16, 19},
        {"Name:", SchemeRecord::HoleColour, 11, -18, 61},
        {"You won!", SchemeRecord::FaceColour, 15, -37, -10},
    }},
    {{
        {"Zeit:", SchemeRecord::HoleColour, 11, -12, 19},
        {"Name:", SchemeRecord::HoleColour, 11, -18, 61},
        {"Gewonnen!", SchemeRecord::FaceColour, 15, -45, -10},
    }},
}};

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const WinText& label : Labels[index(ctx.language)]) {
        canvas.setFont("Garamond", label.size, deviceColour(ctx.scheme[label.colour]));
        canvas.textOut(truncateToInt(C + label.dx), truncateToInt(T + label.dy), label.text);
    }
    canvas.setFont("Garamond", 12, deviceColour(ctx.scheme.faceColour()));
    canvas.textOut(truncateToInt(C - 17), truncateToInt(T + 35),
                   std::string_view(ctx.elapsed.data(), ctx.elapsed.size() - 1));
}

// The format with each %d replaced by the next number, in the buffer; what does not fit is cut.
std::string_view fillNumbers(std::string_view format, std::array<int, 2> numbers,
                             std::array<char, 64>& buffer) {
    char* out = buffer.data();
    char* const end = buffer.data() + buffer.size();
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size() && out < end; ++i) {
        if (format.substr(i, 2) == "%d" && next < numbers.size()) {
            out = std::to_chars(out, end, numbers[next++]).ptr;
            ++i;
        } else {
            *out++ = format[i];
        }
    }
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

// Centred in the gap below the score-list button: why the name lost what was typed, why the win
// will not be listed, or else the presses the solve took and the deal's par. Its cell starts on
// the button's bottom edge, so the descenders keep two pixels from the frame.
void drawLineBelowButton(const PanelContext& ctx) {
    const PlayTexts& texts = PlayTextsByLanguage[index(ctx.language)];
    std::array<char, 64> buffer{};
    std::string_view line;
    if (ctx.typingRefused) {
        line = texts.typingRefused;
    } else if (ctx.tooLongToRank) {
        line = texts.tooLongToRank;
    } else if (ctx.par >= 0) {
        line = fillNumbers(texts.pressLine, {ctx.presses, ctx.par}, buffer);
    } else {
        return;
    }
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", PressLinePoints, deviceColour(ctx.scheme.holeColour()));
    canvas.textOut(W / 2 - canvas.textWidth(line) / 2, ButtonY + truncateToInt(ButtonHalf), line);
}

// Right of the score-list button after a win of the day's deal: the share item, which puts the
// result's line on the clipboard and then says so. Its box is its identification image.
constexpr int ShareLeft = ButtonX + 24;
constexpr int ShareTop = ButtonY - 8;
constexpr int ShareRight = ButtonX + 88;
constexpr int ShareBottom = ButtonY + 8;
constexpr int SharePoints = 9;

void drawShareItem(const PanelContext& ctx) {
    const DealTexts& texts = DealTextsByLanguage[index(ctx.language)];
    drawTextItem(ctx.chrome(), HotItem::ShareItem, {ShareLeft, ShareTop, ShareRight, ShareBottom},
                 ctx.shareCopied ? texts.copied : texts.share, SharePoints,
                 ctx.shareCopied ? ctx.scheme.holeColour() : ctx.scheme.faceColour(),
                 ItemAlign::Centred);
}

void showNameBox(const PanelContext& ctx) {
    EditBox& nameBox = ctx.controls.nameBox;
    nameBox.setTextColour(deviceColour(ctx.scheme.faceColour()));
    ctx.controls.layer.setVisible(nameBox, true);
    ctx.controls.layer.setFocus(&nameBox);
}

// The podium icon in the button: a high middle block for "1", "2" to its left and "3" lowest on
// the right. Its inks fade with the bar, which is dim while a panel is open.
void drawPodium(const PanelContext& ctx, Vec4 fill) {
    Canvas& canvas = ctx.canvas;
    const float cx = ButtonX;
    const float y0 = ButtonY - 2;
    const float u = PodiumUnit;
    const Vec4 background = ctx.scheme.background();
    const Colour light = deviceColour(mix(ctx.scheme.inkLight(), ctx.ui.barFade, background));
    const Colour dark = deviceColour(mix(ctx.scheme.inkDark(), ctx.ui.barFade, background));
    // The brush stays solid in the button's fill, so the digits' cells are painted in it.
    canvas.setBrushColour(deviceColour(fill));
    canvas.setFont("Garamond", 7, light);
    canvas.textOut(truncateToInt(cx - 10), truncateToInt(y0), "2");
    canvas.setFont("Garamond", 5, light);
    canvas.textOut(truncateToInt(cx + 8), truncateToInt(y0 + 2), "3");
    canvas.setFont("Garamond", 10, dark);
    canvas.textOut(truncateToInt(cx - 2), truncateToInt(y0 - 4), "1");
    const std::array<Point, 9> outline{{
        {truncateToInt(cx + 2 * u), truncateToInt(y0 - u)},
        {truncateToInt(cx - 2 * u), truncateToInt(y0 - u)},
        {truncateToInt(cx - 2 * u), truncateToInt(y0)},
        {truncateToInt(cx - 6 * u), truncateToInt(y0)},
        {truncateToInt(cx - 6 * u), truncateToInt(y0 + 4.5f * u)},
        {truncateToInt(cx + 6 * u), truncateToInt(y0 + 4.5f * u)},
        {truncateToInt(cx + 6 * u), truncateToInt(y0 + u)},
        {truncateToInt(cx + 2 * u), truncateToInt(y0 + u)},
        {truncateToInt(cx + 2 * u), truncateToInt(y0 - u)},
    }};
    canvas.setPenColour(dark);
    canvas.moveTo(outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        canvas.lineTo(outline[i].x, outline[i].y);
    }
}

} // namespace

void drawScoreListButton(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const Vec4 base = ctx.ui.hotItem == HotItem::ScoreListButton ? ctx.scheme.buttonHoverColour()
                                                                 : ctx.scheme.buttonColour();
    const Vec4 fill = mix(base, PanelFade, ctx.scheme.background());
    if (ctx.ui.pickMode) {
        const Colour id = identificationColour(HotItem::ScoreListButton);
        canvas.setBrushColour(id);
        canvas.setPenColour(id);
    } else {
        canvas.setBrushColour(deviceColour(fill));
        canvas.setPenColour(outlineColour(fill));
    }
    const int left = truncateToInt(ButtonX - ButtonHalf);
    const int right = truncateToInt(ButtonX + ButtonHalf);
    const int top = truncateToInt(ButtonY - ButtonHalf);
    const int bottom = truncateToInt(ButtonY + ButtonHalf);
    const std::array<Point, 4> square{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    canvas.polygon(square);
    if (!ctx.ui.pickMode) {
        drawPodium(ctx, fill);
    }
}

void drawWinScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, K);
    if (closing) {
        ctx.controls.layer.setVisible(ctx.controls.nameBox, false);
        return;
    }
    if (ctx.ui.pickMode) {
        drawCloseBox(chrome, false, K);
        drawScoreListButton(ctx);
        if (ctx.dailyWon) {
            drawShareItem(ctx);
        }
        return;
    }
    drawFrameRing(chrome, K, PanelFade);
    drawTexts(ctx);
    drawLineBelowButton(ctx);
    showNameBox(ctx);
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, K);
    drawScoreListButton(ctx);
    if (ctx.dailyWon) {
        drawShareItem(ctx);
    }
    if (present) {
        ctx.present();
    }
}

bool winSelectable(HotItem item) {
    return item == HotItem::ScoreListButton || item == HotItem::ShareItem;
}

void pressWinScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    if (onCloseCell(K, x, y)) {
        actions.recordResult(false);
        return;
    }
    if (ctx.ui.hotItem == HotItem::ScoreListButton) {
        actions.recordResult(true);
    }
    if (ctx.ui.hotItem == HotItem::ShareItem) {
        actions.copyShareLine();
    }
}

} // namespace plix
