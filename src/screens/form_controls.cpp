/*
 * Builds the form's controls from fixed tables, registers them with the layer and switches their
 * language or the credits' visibility. The helpers turn one table row into one memo or label, and
 * the constructor stores them at the row's index. setLanguage relies on that shared index to find
 * the new text for each control.
 */
#include "screens/form_controls.h"

#include "screens/help_texts.h"

#include <array>
#include <iostream>

namespace plix {

namespace {

constexpr std::size_t NameLength = 10;

// White is only a starting colour for the credit labels: the credits screen recolours them by
// position before it shows them.
Font controlFont(int pixels) {
    Font font;
    font.name = "Garamond";
    font.sizePixels = pixels;
    font.colour = White;
    return font;
}

// Pointer activity on a rule text hands the focus to the picture box.
Memo ruleText(std::size_t index, Language language, TextDrawer* text, Control& focusTaker) {
    // The index picks the row of RuleTexts, and setLanguage later reads the same row, so a memo
    // must stay at the index it was built from.
    const RuleTextLayout& layout = RuleTexts[index];
    return Memo(layout.name, layout.area, controlFont(15), layout.alignment, layout.lines(language),
                text, &focusTaker, RuleLinePitch);
}

// The credits box and its labels, top down; label tops are relative to the box.
constexpr Rect CreditsBox{152, 176, 152 + 129, 176 + 129};

// One row of the credits box. The caption array is read through index(language), so its order must
// match the language numbering.
struct CreditLine {
    const char* name;
    int top;
    int height;
    int fontPixels;
    std::array<std::string_view, LanguageCount> caption; // Hungarian, English, German
};

// A hex escape swallows every hex digit that follows it. Here the letter i ends it; before a digit
// or a letter from a to f the literal has to be split.
constexpr std::string_view Makers = "a PLIX fejleszt\xF5i";
constexpr std::string_view MakersEn = "the PLIX developers";
constexpr std::string_view MakersDe = "die PLIX-Entwickler";

// Captions sit at even positions and names at odd ones, which is how the credits screen picks
// their colours, so a row added alone would swap the colours below it. The label names do not
// follow the positions: Label6 comes before Label5.
constexpr std::array<CreditLine, 6> CreditLines{{
    {"Label1", 7, 14, 13, {"\xF6tlet, program:", "idea and program:", "Idee und Programm:"}},
    {"Label2", 21, 18, 16, {Makers, MakersEn, MakersDe}},
    {"Label3", 47, 14, 13, {"grafikai elemek:", "graphics:", "Grafik:"}},
    {"Label4", 61, 18, 16, {Makers, MakersEn, MakersDe}},
    {"Label6", 87, 14, 13, {"s\xFAg\xF3:", "help texts:", "Hilfetexte:"}},
    {"Label5", 101, 18, 16, {Makers, MakersEn, MakersDe}},
}};

// Moves the row into window coordinates: the first row, top 7 and height 14, covers 183 to 197 in
// a box that starts at 176. The width is that of the whole box.
Label creditLabel(std::size_t lineIndex, Language language, TextDrawer* text) {
    const CreditLine& line = CreditLines[lineIndex];
    const Rect area{CreditsBox.left, CreditsBox.top + line.top, CreditsBox.right,
                    CreditsBox.top + line.top + line.height};
    return Label(line.name, area, controlFont(line.fontPixels), line.caption[index(language)],
                 text);
}

} // namespace

// Members are built in the order the struct declares them, so rulesPicture has to stay declared
// ahead of ruleTexts, whose memos receive its address.
FormControls::FormControls(TextDrawer* text, PictureLoader* pictureLoader, Language language)
    : layer(text), nameBox("Nev", Rect{176, 225, 176 + 81, 225 + 26}, controlFont(16), NameLength,
                           "Anonymous", text),
      rulesPicture("ScrollBox1", PictureBoxArea, PictureImageArea),
      ruleTexts{
          {ruleText(0, language, text, rulesPicture), ruleText(1, language, text, rulesPicture),
           ruleText(2, language, text, rulesPicture), ruleText(3, language, text, rulesPicture),
           ruleText(4, language, text, rulesPicture), ruleText(5, language, text, rulesPicture)}},
      pictures(pictureLoader, std::cerr), creditsBox("ScrollBox2", CreditsBox, Black),
      creditLabels{{creditLabel(0, language, text), creditLabel(1, language, text),
                    creditLabel(2, language, text), creditLabel(3, language, text),
                    creditLabel(4, language, text), creditLabel(5, language, text)}} {
    layer.add(nameBox);
    // The picture box lies over the rule texts where their rectangles meet.
    for (Memo& memo : ruleTexts) {
        layer.add(memo);
    }
    layer.add(rulesPicture);
    // The box goes in ahead of its labels, so that its black face does not lie over them.
    layer.add(creditsBox);
    for (Label& label : creditLabels) {
        layer.add(label);
    }
}

void FormControls::setLanguage(Language language) {
    for (std::size_t i = 0; i < ruleTexts.size(); ++i) {
        ruleTexts[i].setLines(RuleTexts[i].lines(language));
    }
    for (std::size_t i = 0; i < creditLabels.size(); ++i) {
        creditLabels[i].setCaption(CreditLines[i].caption[index(language)]);
    }
}

// The labels are entries of the layer in their own right, so each is switched along with the box.
void FormControls::showCredits(bool visible) {
    layer.setVisible(creditsBox, visible);
    for (Label& label : creditLabels) {
        layer.setVisible(label, visible);
    }
}

} // namespace plix
