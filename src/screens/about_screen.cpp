#include "screens/about_screen.h"

#include "platform/layout.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int N = PanelInset[screen::About];

// Every text is placed by an offset from this point: the window's middle, two units below the
// panel's top edge.
constexpr int Cx = H / 2;
constexpr int Cy = (N + 2) * G + 5;

struct AboutLine {
    std::string_view text;
    int size;
    SchemeRecord colour;
    int dx; // about half the text's width in EB Garamond, so that it stands centred
    int dy;
};

// The copyright line differs in width from language to language, and so does its offset.
constexpr std::array<int, LanguageCount> CopyrightOffset{-73, -85, -87};

// In drawing order.
constexpr std::array<AboutLine, 8> aboutLines(int language) {
    return {{
        {"PLIX", 15, SchemeRecord::FaceColour, -29, -10},
        {"v. 1.0", 12, SchemeRecord::HoleColour, -16, 8},
        {languageText(TextItem::Copyright, language), 12, SchemeRecord::FaceColour,
         CopyrightOffset[static_cast<std::size_t>(language)], 34},
        // The program has no web address: the line says what kind of program it is.
        {"szabad szoftver", 12, SchemeRecord::FaceColour, -44, 51},
        {"Licence:", 11, SchemeRecord::HoleColour, -21, 78},
        // The licence holder's place reads "MIT licence, to everyone, as the LICENSE file says".
        {"MIT licenc", 12, SchemeRecord::FaceColour, -33, 94},
        {"mindenkinek,", 12, SchemeRecord::FaceColour, -42, 111},
        {"a LICENSE f\xE1jl szerint", 12, SchemeRecord::FaceColour, -66, 128},
    }};
}

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const AboutLine& line : aboutLines(ctx.language)) {
        canvas.setFont("Garamond", line.size, deviceColour(ctx.scheme[line.colour]));
        canvas.textOut(Cx + line.dx, Cy + line.dy, line.text);
    }
    canvas.setBrushStyle(BrushStyle::Solid);
}

} // namespace

void drawAboutScreen(const PanelContext& ctx, bool closing, bool present) {
    const ChromeContext chrome = ctx.chrome();
    clearPanel(chrome, N);
    if (closing) {
        return;
    }
    drawFrameRing(chrome, N, PanelFade);
    drawTexts(ctx);
    drawCloseBox(chrome, false, N);
    if (present) {
        ctx.present();
    }
}

void pressAboutScreen(const PanelContext& ctx, PanelActions& actions, int x, int y) {
    ctx.ui.hotItem = hot::Nothing;
    if (onCloseCell(N, x, y)) {
        actions.closePanelTo(screen::Game);
    }
}

} // namespace plix
