#include "screens/selection_screen.h"

#include "engine/strokes.h"
#include "puzzle/game_traits.h"
#include "render/identification.h"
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

// The tile's square in the row's face colour at the panel's fade, lifted toward white under the
// pointer; in pick mode the square alone in its identification colour.
void drawTileBody(const PanelContext& ctx, float x, int game, HotItem id) {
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
    const float y = static_cast<float>(rowY(game));
    const std::array<Point, 4> square{{{truncateToInt(x - TileHalf), truncateToInt(y - TileHalf)},
                                       {truncateToInt(x + TileHalf), truncateToInt(y - TileHalf)},
                                       {truncateToInt(x + TileHalf), truncateToInt(y + TileHalf)},
                                       {truncateToInt(x - TileHalf), truncateToInt(y + TileHalf)}}};
    canvas.polygon(square);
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
    if (present) {
        ctx.present();
    }
}

bool selectionSelectable(HotItem item) {
    return tileGame(item, HotItem::GameTile) || tileGame(item, HotItem::GameHelpTile);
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
}

} // namespace plix
