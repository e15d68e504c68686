#pragma once

#include "platform/drawing/canvas.h"
#include "render/ui_state.h"
#include "screens/layout.h"
#include "screens/texts.h"

#include <array>
#include <cstddef>
#include <span>

namespace plix {

// Which corner of its bounding square a triangular area keeps: the half of the square on that
// corner's side of the other diagonal.
enum class Cut { None, TopLeft, TopRight, BottomLeft, BottomRight };

// Client pixels, edges included: a rectangle, or with a cut a right triangle, diagonal included.
struct PixelArea {
    int left;
    int top;
    int right;
    int bottom;
    Cut cut = Cut::None;

    constexpr bool contains(long long x, long long y) const {
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        const long long side = static_cast<long long>(right) - left;
        switch (cut) {
        case Cut::TopLeft:
            return (x - left) + (y - top) <= side;
        case Cut::TopRight:
            return (right - x) + (y - top) <= side;
        case Cut::BottomLeft:
            return (x - left) + (bottom - y) <= side;
        case Cut::BottomRight:
            return (right - x) + (bottom - y) <= side;
        case Cut::None:
            break;
        }
        return true;
    }
};

// A side this far out lies beyond every pointer position: the bar's cells at the window's edge go
// on answering the pointer past it.
constexpr int Unbounded = 1 << 30;

// What pressing a control asks for.
enum class ControlAction {
    OpenQuit,
    OpenAbout,
    DealNewGame,
    OpenHelp,
    OpenGameSelection,
    OpenHighScores,
    ClosePanel, // each panel says what its closing does
    QuitProgram,
};

// One control: its outline as drawn, where the pointer lights it, where a press takes it and what
// the press does.
struct ControlArea {
    HotItem id; // the hover item it lights
    std::array<Point, 4> shape;
    std::size_t corners; // of shape: 3 for a triangle, 4 for a cell
    PixelArea hover;
    // Columns at the hover area's left edge that light the control but do not press it: the bar's
    // close box lights one column before a press there takes.
    int hoverOnlyColumns;
    ControlAction action;

    constexpr std::span<const Point> outline() const { return {shape.data(), corners}; }
    constexpr PixelArea press() const {
        PixelArea area = hover;
        area.left += hoverOnlyColumns;
        return area;
    }
};

namespace control_areas {

constexpr int G = GridUnit;
constexpr int W = ClientWidth;
constexpr int H = ClientHeight;

// The top-right cell of the window's ring; a panel's close box is this cell moved in by its inset.
constexpr std::array<Point, 4> CloseCellShape{
    {{W - 1 - G, 0}, {W - 1 - G, G}, {W - 1, G}, {W - 1, 0}}};

// The control bar. The corner triangles fill the ring's inner square up to the diagonal five units
// from the corner; the two cells of the ring answer the pointer up to their inner edge, one pixel
// into the square, and on past the window's edge.
constexpr ControlArea CloseBox{
    .id = HotItem::CloseBox,
    .shape = CloseCellShape,
    .corners = 4,
    .hover = {W - 1 - G, -Unbounded, Unbounded, G},
    .hoverOnlyColumns = 1,
    .action = ControlAction::OpenQuit,
};
constexpr ControlArea NewGameCorner{
    .id = HotItem::NewGameCorner,
    .shape = {{{W - G - 1, G}, {W - 4 * G - 1, G}, {W - G - 1, 4 * G}}},
    .corners = 3,
    .hover = {W - 4 * G - 1, G, W - 1 - G, 4 * G, Cut::TopRight},
    .hoverOnlyColumns = 0,
    .action = ControlAction::DealNewGame,
};
constexpr ControlArea GamesCorner{
    .id = HotItem::GamesCorner,
    .shape = {{{G, G}, {4 * G, G}, {G, 4 * G}}},
    .corners = 3,
    .hover = {G, G, 4 * G, 4 * G, Cut::TopLeft},
    .hoverOnlyColumns = 0,
    .action = ControlAction::OpenGameSelection,
};
constexpr ControlArea ScoresCorner{
    .id = HotItem::ScoresCorner,
    .shape = {{{G, H - G - 1}, {4 * G, H - G - 1}, {G, H - 4 * G - 1}}},
    .corners = 3,
    .hover = {G, H - 4 * G - 1, 4 * G, H - 1 - G, Cut::BottomLeft},
    .hoverOnlyColumns = 0,
    .action = ControlAction::OpenHighScores,
};
constexpr ControlArea HelpCorner{
    .id = HotItem::HelpCorner,
    .shape = {{{W - G - 1, H - G - 1}, {W - 4 * G - 1, H - G - 1}, {W - G - 1, H - 4 * G - 1}}},
    .corners = 3,
    .hover = {W - 4 * G - 1, H - 4 * G - 1, W - 1 - G, H - 1 - G, Cut::BottomRight},
    .hoverOnlyColumns = 0,
    .action = ControlAction::OpenHelp,
};
constexpr ControlArea AboutBox{
    .id = HotItem::AboutBox,
    .shape = {{{0, H - G - 1}, {G, H - G - 1}, {G, H}, {0, H}}},
    .corners = 4,
    .hover = {-Unbounded, H - 1 - G, G, Unbounded},
    .hoverOnlyColumns = 0,
    .action = ControlAction::OpenAbout,
};

// The quit panel's answers fill its inner bottom corners as the bar's corners fill the window's.
constexpr int Q = panelInset(Screen::Quit);
constexpr ControlArea QuitYes{
    .id = HotItem::QuitYes,
    .shape = {{{(Q + 1) * G, H - 1 - (Q + 1) * G},
               {(Q + 4) * G, H - 1 - (Q + 1) * G},
               {(Q + 1) * G, H - 1 - (Q + 4) * G}}},
    .corners = 3,
    .hover = {(Q + 1) * G, H - 1 - (Q + 4) * G, (Q + 4) * G, H - 1 - (Q + 1) * G, Cut::BottomLeft},
    .hoverOnlyColumns = 0,
    .action = ControlAction::QuitProgram,
};
constexpr ControlArea QuitNo{
    .id = HotItem::QuitNo,
    .shape = {{{W - 1 - (Q + 1) * G, H - 1 - (Q + 1) * G},
               {W - 1 - (Q + 4) * G, H - 1 - (Q + 1) * G},
               {W - 1 - (Q + 1) * G, H - 1 - (Q + 4) * G}}},
    .corners = 3,
    .hover = {W - 1 - (Q + 4) * G, H - 1 - (Q + 4) * G, W - 1 - (Q + 1) * G, H - 1 - (Q + 1) * G,
              Cut::BottomRight},
    .hoverOnlyColumns = 0,
    .action = ControlAction::ClosePanel,
};

} // namespace control_areas

// The control bar's controls. Hover names the first whose hover area holds the pointer; a press
// acts for every one whose press area holds it, in this order. Two pixels lie in two areas, each
// lit as the control drawn over the other there: (W - 1 - G, G), in the close box's hover area,
// lights and presses the new-game corner; (G, H - 1 - G) lights the about cell, and a press there
// opens the about screen and then the high scores over it.
constexpr std::array<ControlArea, 6> BarControls{
    control_areas::AboutBox,    control_areas::HelpCorner,    control_areas::ScoresCorner,
    control_areas::GamesCorner, control_areas::NewGameCorner, control_areas::CloseBox,
};

// The quit panel's answers.
constexpr std::array<ControlArea, 2> QuitAnswers{control_areas::QuitYes, control_areas::QuitNo};

// The close box of the frame at inset (grid units), drawn as the window ring's top-right cell moved
// in; a panel's lights and presses one column right of the drawn cell. The bar's own is drawn as
// the cell at inset 0 and answers as CloseBox.
constexpr ControlArea closeCell(int inset) {
    using namespace control_areas;
    const int across = inset * G;
    ControlArea cell{
        .id = HotItem::CloseBox,
        .shape = CloseCellShape,
        .corners = 4,
        .hover = {W - G - across, across, W - across, G + across},
        .hoverOnlyColumns = 0,
        .action = ControlAction::ClosePanel,
    };
    for (Point& corner : cell.shape) {
        corner = {corner.x - across, corner.y + across};
    }
    return cell;
}

// The bar's control whose hover area holds the pointer (see BarControls), or HotItem::Nothing.
constexpr HotItem barControlAt(long long x, long long y) {
    for (const ControlArea& control : BarControls) {
        if (control.hover.contains(x, y)) {
            return control.id;
        }
    }
    return HotItem::Nothing;
}

} // namespace plix
