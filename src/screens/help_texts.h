#pragma once

#include "platform/canvas.h"
#include "platform/memo.h"

#include <array>
#include <span>
#include <string_view>

namespace plix {

// The help screen's texts, all Hungarian whatever the language; Windows-1250 bytes.
constexpr std::string_view HelpQuestion = "Mi t\xF6rt\xE9nik, ha megnyomsz egy gombot ?";
constexpr std::string_view HelpGoal = "C\xE9l, hogy csak egy gomb legyen benyom\xF3"
                                      "dva !";

// A rule text box: its place, its alignment and its lines (trailing spaces are part of them).
struct RuleTextLayout {
    std::string_view name;
    Rect area;
    TextAlignment alignment;
    std::array<std::string_view, 5> text;
    std::size_t lineCount;

    constexpr std::span<const std::string_view> lines() const {
        return std::span<const std::string_view>(text.data(), lineCount);
    }
};

constexpr Rect areaOf(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// szabaly1 ... szabaly6: the next button on the face, the next at the corner, the one across the
// cube, then the sign rules of Beta, Gamma and Omega.
constexpr std::array<RuleTextLayout, 6> RuleTexts{{
    {"szabaly1",
     areaOf(64, 91, 145, 102),
     TextAlignment::Left,
     {"Kiemelkedik az azonos ", "oldalon az \xF3ramutat\xF3 ", "j\xE1r\xE1sa szerinti",
      "k\xF6vetkez\xF5", "gomb"},
     5},
    {"szabaly2",
     areaOf(224, 275, 145, 70),
     TextAlignment::Right,
     {"Kiemelkedik", "a hozz\xE1 tartoz\xF3", "sarkon az \xF3ramutat\xF3",
      "j\xE1r\xE1sa szerinti k\xF6vetkez\xF5"},
     4},
    {"szabaly3",
     areaOf(64, 275, 145, 70),
     TextAlignment::Left,
     {"Kimozdul a", "kocka t\xFAloldal\xE1n", "elhelyezked\xF5 gomb,", "hogyha eddig bent volt"},
     4},
    {"szabaly4",
     areaOf(224, 91, 145, 86),
     TextAlignment::Right,
     {"A jel-p\xE1r ellenkez\xF5j\xE9re", "v\xE1lt, kiemelkedik,", "vagy bes\xFCllyed,", "12 jel"},
     4},
    {"szabaly5",
     areaOf(216, 91, 153, 102),
     TextAlignment::Right,
     {"Az azonos jel\xFB"
      "ek k\xF6z\xFCl az",
      "\xF3ramutat\xF3 j\xE1r\xE1sa szerinti", "k\xF6vetkez\xF5 gomb az", "ellenkez\xF5j\xE9re",
      "v\xE1lt, 8 jel"},
     5},
    {"szabaly6",
     areaOf(224, 91, 145, 86),
     TextAlignment::Right,
     {"Az azonos jel\xFB gombok", "az ellenkez\xF5j\xFCkre", "v\xE1ltanak,", "8 jel"},
     4},
}};

// Every rule text steps its lines by the same pitch: the most that still fits four lines, the
// last one whole, into the 70-pixel bottom boxes in our face.
constexpr int RuleLinePitch = 17;

// The rule texts every game shows, and the one more each sign game adds (none for Alfa).
constexpr std::size_t CommonRuleTexts = 3;
constexpr std::array<int, 4> SignRuleTextOfGame = {-1, 3, 4, 5};

// The picture box: ScrollBox1 and, inside it at (-4, -4), the 129 x 129 image Image1.
constexpr Rect PictureBoxArea = areaOf(152, 156, 129, 129);
constexpr Rect PictureImageArea = areaOf(152 - 4, 156 - 4, 129, 129);

// Each game's picture, found like the other asset files.
constexpr std::array<std::string_view, 4> HelpPictureFiles = {"pix/game0.bmp", "pix/game1.bmp",
                                                              "pix/game2.bmp", "pix/game3.bmp"};

} // namespace plix
