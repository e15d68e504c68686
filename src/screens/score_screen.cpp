#include "screens/score_screen.h"

#include "scores/score_table.h"
#include "screens/deal_texts.h"
#include "screens/layout.h"
#include "screens/statistics_screen.h"

#include <algorithm>
#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int S = panelInset(Screen::HighScores);

// Layout anchors: the window's middle, and two units below the panel's top edge.
constexpr float Cx = H / 2;
constexpr float Cy = (S + 2) * G + 5;

// The columns: names from NameX, times from TimeX; a name ends a few pixels before the times.
constexpr int NameX = static_cast<int>(Cx - 70);
constexpr int TimeX = static_cast<int>(Cx + 34);
constexpr int NameColumnWidth = TimeX - NameX - 6;

// The rows step by RowPitch; below them two lines say which wins enter the list.
constexpr float RowPitch = 17;
constexpr int RuleTop = static_cast<int>(Cy + 20 + RowPitch * ScorePlaces) + 2;
constexpr int RulePoints = 8;
constexpr int RulePitch = 13;

constexpr char Ellipsis = '\x85'; // "…" in Windows-1250

// A name too wide for its column, cut and ended with an ellipsis; ScoreTextSize bytes and the
// ellipsis fit the buffer, so nothing is allocated while drawing.
using FittedName = std::array<char, ScoreTextSize + 1>;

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

// The name as it fits its column in the current font: whole, or its longest beginning that fits
// with an ellipsis after it (spaces before the ellipsis dropped). The table keeps the whole name.
std::string_view fitName(const Canvas& canvas, std::string_view name, FittedName& buffer) {
    if (canvas.textWidth(name) <= NameColumnWidth) {
        return name;
    }
    const auto cut = [&](std::size_t kept) {
        while (kept > 0 && name[kept - 1] == ' ') {
            --kept;
        }
        std::copy_n(name.data(), kept, buffer.data());
        buffer[kept] = Ellipsis;
        return std::string_view(buffer.data(), kept + 1);
    };
    // Widths grow with the length, so the longest beginning that fits is found by halving.
    std::size_t fits = 0;
    std::size_t tooWide = name.size();
    while (tooWide - fits > 1) {
        const std::size_t middle = (fits + tooWide) / 2;
        if (canvas.textWidth(cut(middle)) <= NameColumnWidth) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return cut(fits);
}

void drawRows(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    // Every text cell is painted in the panel's own background.
    canvas.setBrushColour(deviceColour(ctx.scheme.background()));
    canvas.setFont("Garamond", 15, deviceColour(ctx.scheme.faceColour()));
    const Title& title = Titles[index(ctx.language)];
    canvas.textOut(truncateToInt(Cx + title.dx), truncateToInt(Cy - 10), title.text);
    const Colour nameColour = deviceColour(ctx.scheme.faceColour());
    const Colour timeColour = deviceColour(ctx.scheme.holeColour());
    FittedName fitted;
    for (int row = 0; row < ScorePlaces; ++row) {
        const int y = truncateToInt(Cy + 20 + RowPitch * static_cast<float>(row));
        canvas.setFont("Garamond", 12, nameColour);
        canvas.textOut(NameX, y,
                       fitName(canvas,
                               ctx.scores.name(static_cast<int>(index(ctx.currentGame)), row),
                               fitted));
        canvas.setFont("Garamond", 12, timeColour);
        canvas.textOut(TimeX, y, ctx.scores.time(static_cast<int>(index(ctx.currentGame)), row));
    }
    canvas.setFont("Garamond", RulePoints, timeColour);
    int y = RuleTop;
    for (const std::string_view line : DealTextsByLanguage[index(ctx.language)].recordsRule) {
        canvas.textOut(truncateToInt(Cx) - canvas.textWidth(line) / 2, y, line);
        y += RulePitch;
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
    drawStatisticsItem(ctx);
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

bool scoreSelectable(HotItem item) {
    return item == HotItem::StatisticsItem;
}

void pressScoreScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    if (onCloseCell(S, x, y)) {
        actions.closePanelTo(Screen::Game);
    } else if (ctx.ui.hotItem == HotItem::StatisticsItem) {
        actions.showStatistics(true);
    }
}

} // namespace plix
