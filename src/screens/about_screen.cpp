#include "screens/about_screen.h"

#include "screens/layout.h"
#include "screens/play_texts.h"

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

constexpr AboutLine Name{"PLIX", 15, SchemeRecord::FaceColour, -29, -16};
// The version stands centred under the name.
constexpr AboutLine Version{"v. 1.0", 12, SchemeRecord::HoleColour, -24, 2};

constexpr AboutLine copyright(Language language, int dx) {
    return {languageText(TextItem::Copyright, language), 12, SchemeRecord::FaceColour, dx, 24};
}

// By language, in drawing order. The program has no web address: its line says what kind of
// program it is. Below it, the terms: the MIT licence, open to everyone, as the file LICENSE gives
// it.
constexpr std::array<std::array<AboutLine, 8>, LanguageCount> AboutLines{{
    {{
        Name,
        Version,
        copyright(Language::Hungarian, -73),
        {"szabad szoftver", 12, SchemeRecord::FaceColour, -44, 41},
        {"Felt\xE9telek:", 11, SchemeRecord::HoleColour, -30, 61},
        {"MIT licenc", 12, SchemeRecord::FaceColour, -33, 77},
        {"mindenkinek,", 12, SchemeRecord::FaceColour, -42, 94},
        {"a LICENSE f\xE1jl szerint", 12, SchemeRecord::FaceColour, -66, 111},
    }},
    {{
        Name,
        Version,
        copyright(Language::English, -85),
        {"free software", 12, SchemeRecord::FaceColour, -38, 41},
        {"Terms of use:", 11, SchemeRecord::HoleColour, -40, 61},
        {"the MIT licence,", 12, SchemeRecord::FaceColour, -49, 77},
        {"open to everyone;", 12, SchemeRecord::FaceColour, -53, 94},
        {"see the file LICENSE", 12, SchemeRecord::FaceColour, -62, 111},
    }},
    {{
        Name,
        Version,
        copyright(Language::German, -76),
        {"freie Software", 12, SchemeRecord::FaceColour, -41, 41},
        {"Nutzungsbedingungen:", 11, SchemeRecord::HoleColour, -70, 61},
        {"MIT-Lizenz,", 12, SchemeRecord::FaceColour, -38, 77},
        {"f\xFCr alle offen;", 12, SchemeRecord::FaceColour, -40, 94},
        {"siehe Datei LICENSE", 12, SchemeRecord::FaceColour, -64, 111},
    }},
}};

// The row of choices below the terms: the three languages by their codes, then the sound switch,
// each standing centred in a cell of its own, which a press anywhere in takes; the chosen language
// and the sound while on stand out.
constexpr int ChoicePoints = 11;
constexpr std::array<std::string_view, LanguageCount> LanguageChoices{"HU", "EN", "DE"};
constexpr std::size_t ChoiceCount = LanguageCount + 1; // the languages, then the sound
constexpr int ChoiceTop = Cy + 131;
constexpr int ChoiceBottom = ChoiceTop + 18;
constexpr std::array<Rect, ChoiceCount> ChoiceCells{{
    {140, ChoiceTop, 168, ChoiceBottom},
    {172, ChoiceTop, 200, ChoiceBottom},
    {204, ChoiceTop, 232, ChoiceBottom},
    {236, ChoiceTop, 302, ChoiceBottom},
}};

std::string_view choiceText(const PanelContext& ctx, std::size_t choice) {
    if (choice < LanguageCount) {
        return LanguageChoices[choice];
    }
    const PlayTexts& texts = PlayTextsByLanguage[index(ctx.language)];
    return ctx.soundOn ? texts.soundOn : texts.soundOff;
}

void drawChoices(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    for (std::size_t choice = 0; choice < ChoiceCount; ++choice) {
        const bool chosen = choice < LanguageCount ? choice == index(ctx.language) : ctx.soundOn;
        const SchemeRecord colour = chosen ? SchemeRecord::ButtonColour : SchemeRecord::HoleColour;
        canvas.setFont("Garamond", ChoicePoints, deviceColour(ctx.scheme[colour]));
        const std::string_view text = choiceText(ctx, choice);
        const Rect& cell = ChoiceCells[choice];
        canvas.textOut((cell.left + cell.right - canvas.textWidth(text)) / 2, cell.top, text);
    }
}

void drawTexts(const PanelContext& ctx) {
    Canvas& canvas = ctx.canvas;
    canvas.setBrushStyle(BrushStyle::Clear);
    for (const AboutLine& line : AboutLines[index(ctx.language)]) {
        canvas.setFont("Garamond", line.size, deviceColour(ctx.scheme[line.colour]));
        canvas.textOut(Cx + line.dx, Cy + line.dy, line.text);
    }
    drawChoices(ctx);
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
        return;
    }
    for (std::size_t choice = 0; choice < ChoiceCount; ++choice) {
        const Rect& cell = ChoiceCells[choice];
        if (x < cell.left || x >= cell.right || y < cell.top || y >= cell.bottom) {
            continue;
        }
        if (choice < LanguageCount) {
            actions.chooseLanguage(Languages[choice]);
        } else {
            actions.switchSound();
        }
        return;
    }
}

} // namespace plix
