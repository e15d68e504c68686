#include "screens/about_screen.h"

#include "screens/layout.h"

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

constexpr AboutLine Name{"PLIX", 15, SchemeRecord::FaceColour, -29, -10};
constexpr AboutLine Version{"v. 1.0", 12, SchemeRecord::HoleColour, -16, 8};

constexpr AboutLine copyright(int language, int dx) {
    return {languageText(TextItem::Copyright, language), 12, SchemeRecord::FaceColour, dx, 34};
}

// By language, in drawing order. The program has no web address: its line says what kind of
// program it is. The licence holder's place reads "MIT licence, to everyone, as the LICENSE file
// says".
constexpr std::array<std::array<AboutLine, 8>, LanguageCount> AboutLines{{
    {{
        Name,
        Version,
        copyright(0, -73),
        {"szabad szoftver", 12, SchemeRecord::FaceColour, -44, 51},
        {"Licence:", 11, SchemeRecord::HoleColour, -21, 78},
        {"MIT licenc", 12, SchemeRecord::FaceColour, -33, 94},
        {"mindenkinek,", 12, SchemeRecord::FaceColour, -42, 111},
        {"a LICENSE f\xE1jl szerint", 12, SchemeRecord::FaceColour, -66, 128},
    }},
    {{
        Name,
        Version,
        copyright(1, -85),
        {"free software", 12, SchemeRecord::FaceColour, -38, 51},
        {"Licence:", 11, SchemeRecord::HoleColour, -21, 78},
        {"MIT licence", 12, SchemeRecord::FaceColour, -36, 94},
        {"for everyone,", 12, SchemeRecord::FaceColour, -39, 111},
        {"as the file LICENSE says", 12, SchemeRecord::FaceColour, -72, 128},
    }},
    {{
        Name,
        Version,
        copyright(2, -76),
        {"freie Software", 12, SchemeRecord::FaceColour, -41, 51},
        {"Lizenz:", 11, SchemeRecord::HoleColour, -18, 78},
        {"MIT-Lizenz", 12, SchemeRecord::FaceColour, -36, 94},
        {"f\xFCr jeden,", 12, SchemeRecord::FaceColour, -28, 111},
        {"laut der Datei LICENSE", 12, SchemeRecord::FaceColour, -72, 128},
    }},
}};

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const AboutLine& line : AboutLines[static_cast<std::size_t>(ctx.language)]) {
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
