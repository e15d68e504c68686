/*
 * Draws the table of per-game statistics on its own panel, and the item on the high-score list
 * that leads to it. For each cell, measure picks a figure by row number and turns it into text,
 * and drawCentred sets that text about the game's column. The texts live in one buffer owned by
 * drawTable, so each must be drawn before the next is made. Presses act only on the close cell,
 * which leads back to the list.
 */
#include "screens/statistics_screen.h"

#include "puzzle/game_traits.h"
#include "scores/statistics.h"
#include "screens/layout.h"
#include "screens/statistics_texts.h"

#include <array>
#include <cstdio>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int S = panelInset(Screen::Statistics);

// Layout anchors: the window's middle, and two units below the panel's top edge.
constexpr int Cx = H / 2;
constexpr int Cy = (S + 2) * G + 5;

// The measures' names from LabelX; each game's values centred on its column.
constexpr int LabelX = (S + 1) * G + 6;
constexpr std::array<int, StatisticsGames> ColumnX{204, 249, 296, 347};
constexpr int HeaderY = Cy + 24;
constexpr int FirstRowY = HeaderY + 26;
constexpr int RowPitch = 27;
constexpr int HeaderPoints = 11; // the four names fit their columns
constexpr int NotePoints = 9;
// The 7 is the number of rows in StatisticsTexts and must follow it. The last row starts at
// FirstRowY + 162 and the note at FirstRowY + 201, so 39 pixels separate their tops.
constexpr int NoteY = FirstRowY + RowPitch * 7 + 12;

// A value as shown: a few characters, written into a buffer so that drawing allocates nothing.
using ValueText = std::array<char, 16>;
constexpr std::string_view Dash = "\x96"; // "–" in Windows-1250

// The view points into the caller's buffer and holds until that buffer is written again. snprintf
// returns the length the whole text needs, so the view is right only while that is at most 15
// characters.
std::string_view count(std::int64_t number, ValueText& text) {
    const int length =
        std::snprintf(text.data(), text.size(), "%lld", static_cast<long long>(number));
    return {text.data(), static_cast<std::size_t>(length)};
}

// 754 seconds give 12:34. Minutes are taken modulo 100 to keep two digits, so 6000 seconds give
// 00:00.
std::string_view clockTime(const std::optional<int>& seconds, ValueText& text) {
    if (!seconds) {
        return Dash;
    }
    const int length =
        std::snprintf(text.data(), text.size(), "%02d:%02d", *seconds / 60 % 100, *seconds % 60);
    return {text.data(), static_cast<std::size_t>(length)};
}

// A best of zero presses over par is a real value and shows as +0; only a missing one gives the
// dash.
std::string_view overPar(const std::optional<int>& presses, ValueText& text) {
    if (!presses) {
        return Dash;
    }
    const int length = std::snprintf(text.data(), text.size(), "+%d", *presses);
    return {text.data(), static_cast<std::size_t>(length)};
}

// Works on whole tenths, so no floating-point rounding enters: 37 becomes +3.7, or +3,7 where the
// language's point is a comma.
std::string_view averageOverPar(const std::optional<std::int64_t>& tenths, char point,
                                ValueText& text) {
    if (!tenths) {
        return Dash;
    }
    const int length =
        std::snprintf(text.data(), text.size(), "+%lld%c%lld", static_cast<long long>(*tenths / 10),
                      point, static_cast<long long>(*tenths % 10));
    return {text.data(), static_cast<std::size_t>(length)};
}

// The value of one measure (a row of the table) for one game.
std::string_view measure(const GameStatistics& game, std::size_t row, DayNumber today, char point,
                         ValueText& text) {
    // The row numbers follow the order of StatisticsTexts::rows, so a row moved there must move
    // here too.
    const Streaks run = streaks(game, today);
    switch (row) {
    case 0:
        return count(game.played, text);
    case 1:
        return count(game.won, text);
    case 2:
        return clockTime(game.bestSeconds, text);
    case 3:
        return overPar(game.bestOverPar, text);
    case 4:
        return averageOverPar(averageOverParTenths(game), point, text);
    case 5:
        // The dash depends on daily being empty, not on the streak's length, so a current streak
        // of 0 still shows as 0 once daily has an entry.
        return game.daily.empty() ? Dash : count(run.current, text);
    default:
        return game.daily.empty() ? Dash : count(run.longest, text);
    }
}

// The width is measured in the canvas's current font, so the font must be set before the call. A
// text 25 wide centred on 204 starts at 192.
void drawCentred(Canvas& canvas, int x, int y, std::string_view text) {
    canvas.textOut(x - canvas.textWidth(text) / 2, y, text);
}

void drawTable(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const StatisticsTexts& texts = StatisticsTextsByLanguage[index(ctx.language)];
    const Colour faceColour = deviceColour(ctx.scheme.faceColour());
    const Colour valueColour = deviceColour(ctx.scheme.holeColour());
    canvas.setBrushColour(deviceColour(ctx.scheme.background()));
    canvas.setFont("Garamond", 15, faceColour);
    drawCentred(canvas, Cx, Cy - 10, texts.title);
    canvas.setFont("Garamond", HeaderPoints, faceColour);
    for (const Game game : Games) {
        drawCentred(canvas, ColumnX[index(game)], HeaderY, gameTraits(game).name);
    }
    // Stands in when the context has no statistics, so the table is drawn all the same; it is
    // declared here so that the reference below stays valid through the loops.
    const Statistics none;
    const Statistics& statistics = ctx.statistics != nullptr ? *ctx.statistics : none;
    ValueText value;
    for (std::size_t row = 0; row < texts.rows.size(); ++row) {
        const int y = FirstRowY + RowPitch * static_cast<int>(row);
        canvas.setFont("Garamond", 12, faceColour);
        canvas.textOut(LabelX, y, texts.rows[row]);
        // Labels and values differ in colour, so the font is set twice in each row.
        canvas.setFont("Garamond", 12, valueColour);
        for (const Game game : Games) {
            drawCentred(
                canvas, ColumnX[index(game)], y,
                measure(statistics.games[index(game)], row, ctx.today, texts.decimalPoint, value));
        }
    }
    canvas.setFont("Garamond", NotePoints, valueColour);
    drawCentred(canvas, Cx, NoteY, texts.streakNote);
}

// The item on the high-score list, at its right top beside the title; its box is its
// identification image.
constexpr int ItemRight = ClientWidth - (panelInset(Screen::HighScores) + 1) * G - 6;
constexpr int ItemLeft = ItemRight - 62;
constexpr int ItemTop = (panelInset(Screen::HighScores) + 2) * G - 2;
constexpr int ItemBottom = ItemTop + 16;
constexpr int ItemPoints = 9;

} // namespace

// Placed by the high-score panel's inset rather than S, because drawScoreScreen draws it on that
// panel, in pick mode as well.
void drawStatisticsItem(const PanelContext& ctx) {
    drawTextItem(ctx.chrome(), HotItem::StatisticsItem, {ItemLeft, ItemTop, ItemRight, ItemBottom},
                 StatisticsTextsByLanguage[index(ctx.language)].item, ItemPoints,
                 ctx.scheme.faceColour(), ItemAlign::Right);
}

void drawStatisticsScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, S);
    // A closing panel is only cleared; this returns before the present call, whatever the present
    // argument says.
    if (closing) {
        return;
    }
    drawFrameRing(chrome, S, PanelFade);
    // The table has nothing to select, so pick mode leaves it out.
    if (!ctx.ui.pickMode) {
        drawTable(ctx);
    }
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, S);
    if (present) {
        ctx.present();
    }
}

// Its close cell goes back to the high-score list it was opened from.
void pressStatisticsScreen(const PanelContext&, PanelActions& actions, int x, int y) {
    // Tests with the same inset S that the close box is drawn with, so the two must change
    // together.
    if (onCloseCell(S, x, y)) {
        actions.showStatistics(false);
    }
}

} // namespace plix
