#include "screens/selection_screen.h"

#include "engine/strokes.h"
#include "puzzle/game_traits.h"
#include "render/identification.h"
#include "screens/deal_texts.h"
#include "screens/layout.h"

#include <array>
#include <optional>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;
constexpr int N = panelInset(Screen::GameSelection);

constexpr int GameTileX = (N + 3) * G;
constexpr int HelpTileX = W - (N + 3) * G;
constexpr float TileHalf = 15.5f; // the tiles are squares of side 31
// The day's deal: a smaller tile between the game's name and its help tile.
constexpr int DailyTileX = HelpTileX - 44;
constexpr float DailyTileHalf = 10.5f;
// The difficulty line below the games: three words, each centred on its own column.
constexpr int DifficultyTop = (N + 1) * G + 65 + 51 * (GameCount - 1) + 14;
constexpr int DifficultyPoints = 9;
constexpr std::array<int, DifficultyCount> DifficultyX{W / 2 - 48, W / 2, W / 2 + 48};
constexpr int DifficultyHalfWidth = 23;
constexpr int DifficultyHeight = 15;
constexpr float IconUnit = 2.2f;
constexpr float MarkRadius = 0.6f * G;

constexpr int rowY(int game) {
    return (N + 1) * G + 65 + 51 * game;
}

// The title's left edge by language, each title centred where the Hungarian one stands.
constexpr std::array<int, LanguageCount> TitleLeft{H / 2 - 28, H / 2 - 57, H / 2 - 59};
constexpr int TitleTop = (N + 2) * G + 5 - 10;
// The names are set left of the middle by their own widths, so each stands centred.
constexpr std::array<int, GameCount> NameShift = {0, 1, 13, 11};

// Game k's own colour record, whatever game is being played.
Vec4 gameColour(SchemeRecord record, int game) {
    return SchemeTable[static_cast<std::size_t>(record)][static_cast<std::size_t>(game)];
}

// The icons' inks fade with the control bar, which is dim while a panel is open.
Colour iconInk(const PanelContext& ctx, SchemeRecord record, int game) {
    return deviceColour(
        mix(gameColour(record, game), ctx.ui.barFade, gameColour(SchemeRecord::Background, game)));
}

// The words' colour: the chosen one in the face colour, the others dimmed toward the background,
// and the one under the pointer lifted toward white as a tile is.
Vec4 difficultyColour(const PanelContext& ctx, int choice) {
    Vec4 colour = ctx.scheme.faceColour();
    if (static_cast<int>(ctx.difficulty) != choice) {
        colour = mix(colour, 0.55f, ctx.scheme.background());
    }
    if (ctx.ui.hotItem == difficultyItem(static_cast<Difficulty>(choice))) {
        colour = mix(colour, 0.3, Vec4{255.0f, 255.0f, 255.0f, 0.0f});
    }
    return colour;
}

// The chosen word is underlined; in pick mode each word's box is drawn in its identification
// colour instead.
void drawDifficulties(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    const DealTexts& texts = DealTextsByLanguage[index(ctx.language)];
    for (int choice = 0; choice < DifficultyCount; ++choice) {
        const int x = DifficultyX[static_cast<std::size_t>(choice)];
        if (ctx.ui.pickMode) {
            const Colour colour =
                identificationColour(difficultyItem(static_cast<Difficulty>(choice)));
            canvas.setBrushColour(colour);
            canvas.setPenColour(colour);
            canvas.rectangle(x - DifficultyHalfWidth, DifficultyTop, x + DifficultyHalfWidth,
                             DifficultyTop + DifficultyHeight);
            continue;
        }
        const std::string_view word = texts.difficulty[static_cast<std::size_t>(choice)];
        const Colour colour = deviceColour(difficultyColour(ctx, choice));
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setFont("Garamond", DifficultyPoints, colour);
        const int width = canvas.textWidth(word);
        canvas.textOut(x - width / 2, DifficultyTop, word);
        if (static_cast<int>(ctx.difficulty) == choice) {
            canvas.setPenColour(colour);
            canvas.moveTo(x - width / 2, DifficultyTop + DifficultyHeight - 1);
            canvas.lineTo(x - width / 2 + width, DifficultyTop + DifficultyHeight - 1);
        }
    }
    canvas.setBrushStyle(BrushStyle::Solid);
}

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", 15, deviceColour(ctx.scheme.faceColour()));
    canvas.textOut(TitleLeft[index(ctx.language)], TitleTop,
                   languageText(TextItem::SelectGame, ctx.language));
    for (int k = 0; k < GameCount; ++k) {
        canvas.setFont("Garamond", 13, deviceColour(gameColour(SchemeRecord::FaceColour, k)));
        canvas.textOut(W / 2 - 14 - NameShift[static_cast<std::size_t>(k)], rowY(k) - 9,
                       gameTraits(Games[static_cast<std::size_t>(k)]).name);
    }
}

// A tile's colours: the row's face colour at the panel's fade, lifted toward white under the
// pointer; in pick mode its identification colour.
void setTileColours(const PanelContext& ctx, int game, HotItem id) {
    Canvas& canvas = ctx.canvas;
    Vec4 fill = mix(gameColour(SchemeRecord::FaceColour, game), PanelFade,
                    gameColour(SchemeRecord::Background, game));
    if (ctx.ui.hotItem == id) {
        fill = mix(fill, 0.3, Vec4{255.0f, 255.0f, 255.0f, 0.0f});
    }
    if (ctx.ui.pickMode) {
        const Colour colour = identificationColour(id);
        canvas.setBrushColour(colour);
        canvas.setPenColour(colour);
    } else {
        canvas.setBrushColour(deviceColour(fill));
        canvas.setPenColour(outlineColour(fill));
    }
}

// The tile's square in its colours; in pick mode the square alone.
void drawTileBody(const PanelContext& ctx, float x, int game, HotItem id) {
    Canvas& canvas = ctx.canvas;
    setTileColours(ctx, game, id);
    const float y = static_cast<float>(rowY(game));
    const std::array<Point, 4> square{{{truncateToInt(x - TileHalf), truncateToInt(y - TileHalf)},
                                       {truncateToInt(x + TileHalf), truncateToInt(y - TileHalf)},
                                       {truncateToInt(x + TileHalf), truncateToInt(y + TileHalf)},
                                       {truncateToInt(x - TileHalf), truncateToInt(y + TileHalf)}}};
    canvas.polygon(square);
}

// The day's deal's tile: a leaf of a calendar with two rings, and today's day of the month on it.
void drawDailyTile(const PanelContext& ctx, int game) {
    Canvas& canvas = ctx.canvas;
    const HotItem id = dailyTile(Games[static_cast<std::size_t>(game)]);
    setTileColours(ctx, game, id);
    const float y = static_cast<float>(rowY(game));
    const int left = truncateToInt(DailyTileX - DailyTileHalf);
    const int right = truncateToInt(DailyTileX + DailyTileHalf);
    const int top = truncateToInt(y - DailyTileHalf);
    const int bottom = truncateToInt(y + DailyTileHalf);
    const std::array<Point, 4> square{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    canvas.polygon(square);
    if (ctx.ui.pickMode) {
        return;
    }
    const Colour dark = iconInk(ctx, SchemeRecord::InkDark, game);
    canvas.setPenColour(dark);
    canvas.moveTo(left + 3, top + 6);
    canvas.lineTo(right - 3, top + 6);
    for (const int ringX : {left + 7, right - 8}) {
        canvas.moveTo(ringX, top + 2);
        canvas.lineTo(ringX, top + 5);
    }
    const DayText date = dayText(ctx.today);
    const std::string_view dayOfMonth =
        date[8] == '0' ? std::string_view(&date[9], 1) : std::string_view(&date[8], 2);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", 8, dark);
    canvas.textOut(DailyTileX - canvas.textWidth(dayOfMonth) / 2, top + 6, dayOfMonth);
    canvas.setBrushStyle(BrushStyle::Solid);
}

// A small rectangle between (left, top) and (right, bottom), each coordinate truncated.
void iconRectangle(Canvas& canvas, float left, float top, float right, float bottom) {
    canvas.rectangle(truncateToInt(left), truncateToInt(top), truncateToInt(right),
                     truncateToInt(bottom));
}

// A cube face with its bevelled rim and four buttons, on the tile's fill (the brush stays it).
void drawFacePicture(const PanelContext& ctx, int game) {
    Canvas& canvas = ctx.canvas;
    const float cx = GameTileX + 1;
    const float cy = static_cast<float>(rowY(game) + 1);
    const float u = IconUnit;
    canvas.setPenColour(iconInk(ctx, SchemeRecord::InkLight, game));
    iconRectangle(canvas, cx - 3.5f * u, cy - 3.5f * u, cx + 3.5f * u, cy + 3.5f * u);
    canvas.setPenColour(iconInk(ctx, SchemeRecord::InkDark, game));
    const std::array<std::array<float, 2>, 9> rim{{
        {cx - 4 * u - 1, cy - 3.5f * u - 1},
        {cx - 4 * u - 1, cy + 3.5f * u},
        {cx - 3.5f * u - 1, cy + 4 * u},
        {cx + 3.5f * u, cy + 4 * u},
        {cx + 4 * u, cy + 3.5f * u},
        {cx + 4 * u, cy - 3.5f * u - 1},
        {cx + 3.5f * u, cy - 4 * u - 1},
        {cx - 3.5f * u - 1, cy - 4 * u - 1},
        {cx - 4 * u - 1, cy - 3.5f * u - 1},
    }};
    canvas.moveTo(truncateToInt(rim[0][0]), truncateToInt(rim[0][1]));
    for (std::size_t i = 1; i < rim.size(); ++i) {
        canvas.lineTo(truncateToInt(rim[i][0]), truncateToInt(rim[i][1]));
    }
    // Upper left, upper right, lower left, lower right.
    for (const float dy : {-1.0f, 1.0f}) {
        for (const float dx : {-1.0f, 1.0f}) {
            const float near = 0.5f * u;
            const float far = 2.5f * u;
            iconRectangle(canvas, dx < 0 ? cx - far : cx + near, dy < 0 ? cy - far : cy + near,
                          dx < 0 ? cx - near : cx + far, dy < 0 ? cy - near : cy + far);
        }
    }
}

// A circle of two half arcs with a question mark in it. The brush is left clear.
void drawHelpMark(const PanelContext& ctx, int game) {
    Canvas& canvas = ctx.canvas;
    const int y = rowY(game);
    const Colour light = iconInk(ctx, SchemeRecord::InkLight, game);
    screenArc(canvas, HelpTileX, y, 0.0f, 0.0f, 180.0f, MarkRadius, MarkRadius, light,
              ctx.arcSegments);
    screenArc(canvas, HelpTileX, y, 0.0f, 180.0f, 360.0f, MarkRadius, MarkRadius, light,
              ctx.arcSegments);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setFont("Garamond", 19, iconInk(ctx, SchemeRecord::InkDark, game));
    canvas.textOut(HelpTileX - 3, y - 14, "?");
}

} // namespace

void drawGameSelection(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, N);
    if (closing) {
        return;
    }
    drawFrameRing(chrome, N, PanelFade);
    if (!ctx.ui.pickMode) {
        drawTexts(ctx);
    }
    ctx.canvas.setBrushStyle(BrushStyle::Solid);
    drawCloseBox(chrome, false, N);
    for (int k = 0; k < GameCount; ++k) {
        drawTileBody(ctx, GameTileX, k, gameTile(Games[static_cast<std::size_t>(k)]));
        if (!ctx.ui.pickMode) {
            drawFacePicture(ctx, k);
        }
    }
    for (int k = 0; k < GameCount; ++k) {
        drawTileBody(ctx, HelpTileX, k, gameHelpTile(Games[static_cast<std::size_t>(k)]));
        if (!ctx.ui.pickMode) {
            drawHelpMark(ctx, k);
        }
    }
    for (int k = 0; k < GameCount; ++k) {
        drawDailyTile(ctx, k);
    }
    drawDifficulties(ctx);
    if (present) {
        ctx.present();
    }
}

bool selectionSelectable(HotItem item) {
    return tileGame(item, HotItem::GameTile) || tileGame(item, HotItem::GameHelpTile) ||
           tileGame(item, HotItem::DailyTile) || difficultyOf(item).has_value();
}

// The hover item is the last tick's: a press on the close cell right after the pointer left a
// tile still finds the tile named. Once the panel is closed, that tile is not acted on.
void pressGameSelection(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    if (onCloseCell(N, x, y)) {
        actions.closePanelTo(Screen::Game);
        return;
    }
    if (const std::optional<Game> game = tileGame(ctx.ui.hotItem, HotItem::GameTile)) {
        actions.chooseGame(*game);
    }
    if (const std::optional<Game> game = tileGame(ctx.ui.hotItem, HotItem::GameHelpTile)) {
        actions.openHelpFromSelection(*game);
    }
    if (const std::optional<Game> game = tileGame(ctx.ui.hotItem, HotItem::DailyTile)) {
        actions.chooseDailyDeal(*game);
    }
    if (const std::optional<Difficulty> difficulty = difficultyOf(ctx.ui.hotItem)) {
        actions.chooseDifficulty(*difficulty);
    }
}

} // namespace plix
