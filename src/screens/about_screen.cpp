#include "screens/about_screen.h"

#include "screens/layout.h"

#include <array>

namespace plix {

namespace {

constexpr int G = GridUnit;
constexpr int H = ClientHeight;
constexpr int N = panelInset(Screen::About);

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
// The version stands centred under the name.
constexpr AboutLine Version{"v. 1.0", 12, SchemeRecord::HoleColour, -24, 8};

constexpr AboutLine copyright(Language language, int dx) {
    return {languageText(TextItem::Copyright, language), 12, SchemeRecord::FaceColour, dx, 34};
}

// By language, in drawing order. The program has no web address: its line says what kind of
// program it is. Below it, the terms: the MIT licence, open to everyone, as the file LICENSE gives
// it.
constexpr std::array<std::array<AboutLine, 8>, LanguageCount> AboutLines{{
    {{
        Name,
        Version,
        copyright(Language::Hungarian, -73),
        {"szabad szoftver", 12, SchemeRecord::FaceColour, -44, 51},
        {"Felt\xE9telek:", 11, SchemeRecord::HoleColour, -30, 78},
        {"MIT licenc", 12, SchemeRecord::FaceColour, -33, 94},
        {"mindenkinek,", 12, SchemeRecord::FaceColour, -42, 111},
        {"a LICENSE f\xE1jl szerint", 12, SchemeRecord::FaceColour, -66, 128},
    }},
    {{
        Name,
        Version,
        copyright(Language::English, -85),
        {"free software", 12, SchemeRecord::FaceColour, -38, 51},
        {"Terms of use:", 11, SchemeRecord::HoleColour, -40, 78},
        {"the MIT licence,", 12, SchemeRecord::FaceColour, -49, 94},
        {"open to everyone;", 12, SchemeRecord::FaceColour, -53, 111},
        {"see the file LICENSE", 12, SchemeRecord::FaceColour, -62, 128},
    }},
    {{
        Name,
        Version,
        copyright(Language::German, -76),
        {"freie Software", 12, SchemeRecord::FaceColour, -41, 51},
        {"Nutzungsbedingungen:", 11, SchemeRecord::HoleColour, -70, 78},
        {"MIT-Lizenz,", 12, SchemeRecord::FaceColour, -38, 94},
        {"f\xFCr alle offen;", 12, SchemeRecord::FaceColour, -40, 111},
        {"siehe Datei LICENSE", 12, SchemeRecord::FaceColour, -64, 128},
    }},
}};

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const AboutLine& line : AboutLines[index(ctx.language)]) {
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
    ctx.ui.hotItem = HotItem::Nothing;
    if (onCloseCell(N, x, y)) {
        actions.closePanelTo(Screen::Game);
    }
}

} // namespace plix
