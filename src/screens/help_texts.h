#pragma once

#include "platform/controls/memo.h"
#include "platform/drawing/canvas.h"
#include "puzzle/game_traits.h"
#include "screens/texts.h"

#include <array>
#include <span>
#include <string_view>

namespace plix {

// A line drawn on the panel: its text and its left edge's offset from the window's middle.
struct HelpLine {
    std::string_view text;
    int dx;
};

// The question at the top and the goal at the bottom, by language; each stands centred where the
// Hungarian one stands. Windows-1250 bytes.
constexpr std::array<HelpLine, LanguageCount> HelpQuestion{{
    {"Mi t\xF6rt\xE9nik, ha megnyomsz egy gombot ?", -135},
    {"What happens when you press a button?", -135},
    {"Was geschieht, wenn du einen Knopf dr\xFC"
     "ckst?",
     -153},
}};
constexpr std::array<HelpLine, LanguageCount> HelpGoal{{
    {"C\xE9l, hogy csak egy gomb legyen benyom\xF3"
     "dva !",
     -153},
    {"The aim: leave only one button pushed in!", -143},
    {"Ziel: nur ein Knopf bleibt eingedr\xFC"
     "ckt!",
     -133},
}};

// The keys, in two small columns beside the picture: how to turn the cube on the left, flush
// with the left rule texts, and the keys that take presses back on the right, flush with the
// right ones. Each column stands centred between the rule texts above and below it.
struct KeyLines {
    std::array<std::string_view, 6> text;
    std::size_t count;

    constexpr std::span<const std::string_view> lines() const {
        return std::span<const std::string_view>(text.data(), count);
    }
};
constexpr std::array<KeyLines, LanguageCount> TurningKeys{{
    {{"Forgat\xE1s:", "Ctrl + eg\xE9r,", "bal vagy jobb", "gombos h\xFAz\xE1s,", "nyilak"}, 5},
    {{"Turn the cube:", "Ctrl + mouse,", "left or right", "drag, arrow keys"}, 4},
    {{"W\xFCrfel drehen:", "Strg + Maus,", "Ziehen mit linker", "o. rechter Taste,", "Pfeiltasten"},
     5},
}};
constexpr std::array<KeyLines, LanguageCount> TakeBackKeys{{
    {{"Ctrl+Z vissza", "Ctrl+Y el\xF5re", "Ctrl+R \xFAjra", "H tipp", "D napi j\xE1t\xE9k",
      "Ctrl+C/V k\xF3"
      "d"},
     6},
    {{"Ctrl+Z undo", "Ctrl+Y redo", "Ctrl+R restart", "H hint", "D daily deal", "Ctrl+C/V code"},
     6},
    {{"Strg+Z zur\xFC"
      "ck",
      "Strg+Y vor", "Strg+R von vorn", "H Tipp", "D Tagesspiel", "Strg+C/V Code"},
     6},
}};
// The same columns for a player's fingers: a drag turns, and the row of controls beside the
// picture takes presses back and hints.
constexpr std::array<KeyLines, LanguageCount> TurningTouches{{
    {{"Forgat\xE1s:", "h\xFAzd az ujjad", "a gombok", "mell\xF5l"}, 4},
    {{"Turn the cube:", "drag a finger", "from off the", "buttons"}, 4},
    {{"W\xFCrfel drehen:", "mit dem Finger", "neben den", "Kn\xF6pfen ziehen"}, 4},
}};
constexpr std::array<KeyLines, LanguageCount> TakeBackTouches{{
    {{"A k\xE9p mellett:", "vissza, el\xF5re,", "tipp"}, 3},
    {{"By the picture:", "undo, redo,", "hint"}, 3},
    {{"Am Bildrand:",
      "zur\xFC"
      "ck, vor,",
      "Tipp"},
     3},
}};
constexpr int KeyColumnLeft = 65;    // the left rule texts' first pixel
constexpr int KeyColumnRight = 368;  // the right rule texts' last pixel, plus one
constexpr int KeyColumnMiddle = 234; // halfway between the rule texts above and below
// The right column's rule text above (a sign game's) ends higher than the left one's, which leaves
// room for its six lines of keys.
constexpr int TakeBackColumnMiddle = 228;
constexpr int KeyLinePitch = 16;

// The top of a column of keys, so that it stands centred at its middle.
constexpr int keyColumnTop(const KeyLines& column, int middle) {
    return middle - KeyLinePitch * static_cast<int>(column.count) / 2;
}

// A rule text box: its place, its alignment and its lines in each language (trailing spaces are
// part of them).
struct RuleLines {
    std::array<std::string_view, 6> text;
    std::size_t count;
};

struct RuleTextLayout {
    std::string_view name;
    Rect area;
    TextAlignment alignment;
    std::array<RuleLines, LanguageCount> byLanguage;

    constexpr std::span<const std::string_view> lines(Language language) const {
        const RuleLines& chosen = byLanguage[index(language)];
        return std::span<const std::string_view>(chosen.text.data(), chosen.count);
    }
};

constexpr Rect areaOf(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// szabaly1 ... szabaly6: the next button on the face, the next at the corner, the one across the
// cube, then the sign rules of Beta, Gamma and Omega; in Hungarian, English and German.
constexpr std::array<RuleTextLayout, 6> RuleTexts{{
    {"szabaly1",
     areaOf(64, 91, 145, 102),
     TextAlignment::Left,
     {{{{"Kiemelkedik az azonos ", "oldalon az \xF3ramutat\xF3 ", "j\xE1r\xE1sa szerinti",
         "k\xF6vetkez\xF5", "gomb"},
        5},
       {{"The next button", "clockwise on the", "same face rises"}, 3},
       {{"Der n\xE4"
         "chste Knopf",
         "im Uhrzeigersinn", "auf derselben Seite", "hebt sich"},
        4}}}},
    {"szabaly2",
     areaOf(224, 275, 145, 70),
     TextAlignment::Right,
     {{{{"Kiemelkedik", "a hozz\xE1 tartoz\xF3", "sarkon az \xF3ramutat\xF3",
         "j\xE1r\xE1sa szerinti k\xF6vetkez\xF5"},
        4},
       {{"The next", "button clockwise", "at its corner rises"}, 3},
       {{"Es hebt sich", "an seiner Ecke der",
         "n\xE4"
         "chste Knopf im",
         "Uhrzeigersinn"},
        4}}}},
    {"szabaly3",
     areaOf(64, 275, 145, 70),
     TextAlignment::Left,
     {{{{"Kimozdul a", "kocka t\xFAloldal\xE1n", "elhelyezked\xF5 gomb,", "hogyha eddig bent volt"},
        4},
       {{"The button", "across the cube", "rises if it was in"}, 3},
       {{"Der Knopf", "auf der Gegenseite", "hebt sich, wenn er",
         "eingedr\xFC"
         "ckt ist"},
        4}}}},
    {"szabaly4",
     areaOf(224, 91, 145, 86),
     TextAlignment::Right,
     {{{{"A jel-p\xE1r ellenkez\xF5j\xE9re", "v\xE1lt, kiemelkedik,", "vagy bes\xFCllyed,",
         "12 jel"},
        4},
       {{"Each of the 12 signs", "is on two buttons; the", "other one switches", "in or out"}, 4},
       {{"Jedes der 12 Zeichen", "steht auf zwei Kn\xF6pfen;", "der jeweils andere", "schaltet um"},
        4}}}},
    {"szabaly5",
     areaOf(216, 91, 153, 102),
     TextAlignment::Right,
     {{{{"Az azonos jel\xFB"
         "ek k\xF6z\xFCl az",
         "\xF3ramutat\xF3 j\xE1r\xE1sa szerinti", "k\xF6vetkez\xF5 gomb az", "ellenkez\xF5j\xE9re",
         "v\xE1lt, 8 jel"},
        5},
       {{"Each of the 8 signs", "is on a ring of three", "buttons; the next one", "switches",
         "in or out"},
        5},
       {{"Jedes der 8 Zeichen", "steht auf einem Ring", "aus drei Kn\xF6pfen; der",
         "n\xE4"
         "chste",
         "schaltet um"},
        5}}}},
    {"szabaly6",
     areaOf(224, 91, 145, 86),
     TextAlignment::Right,
     {{{{"Az azonos jel\xFB gombok", "az ellenkez\xF5j\xFCkre", "v\xE1ltanak,", "8 jel"}, 4},
       {{"Each of the 8 signs", "is on three buttons;", "the other two switch", "in or out"}, 4},
       {{"Jedes der 8 Zeichen", "steht auf drei Kn\xF6pfen;", "die anderen beiden", "schalten um"},
        4}}}},
}};

// Every rule text steps its lines by the same pitch: the most that still fits four lines, the
// last one whole, into the 70-pixel bottom boxes in our face.
constexpr int RuleLinePitch = 17;

// The rule texts every game shows, and by game number the one more each sign game adds (none for
// Alfa).
constexpr std::size_t CommonRuleTexts = 3;
constexpr std::array<int, GameCount> SignRuleTextOfGame = {-1, 3, 4, 5};

// The picture box: ScrollBox1 and, inside it at (-4, -4), the 129 x 129 image Image1.
constexpr Rect PictureBoxArea = areaOf(152, 156, 129, 129);
constexpr Rect PictureImageArea = areaOf(152 - 4, 156 - 4, 129, 129);

// Each game's picture, found like the other asset files.
constexpr std::array<std::string_view, GameCount> HelpPictureFiles = {
    "pix/game0.bmp", "pix/game1.bmp", "pix/game2.bmp", "pix/game3.bmp"};

} // namespace plix
