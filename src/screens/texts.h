#pragma once

#include "render/ui_state.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace plix {

// Texts are Windows-1250 bytes. The games' names are in the games' table (puzzle/game_traits.h).
enum class TextItem { QuitQuestion = 0, Yes = 1, No = 2, Copyright = 3, SelectGame = 4 };

// The languages the screens are written in, in the order of every table by language; the state
// report, the settings and the page's bridge know them by these numbers.
enum class Language { Hungarian = 0, English = 1, German = 2 };
constexpr std::size_t LanguageCount = 3;
constexpr std::array<Language, LanguageCount> Languages{Language::Hungarian, Language::English,
                                                        Language::German};
// The codes --lang takes and locale names begin with, by language.
constexpr std::array<std::string_view, LanguageCount> LanguageCodes{"hu", "en", "de"};

constexpr std::size_t index(Language language) {
    return static_cast<std::size_t>(language);
}

// Interface texts by item, then by language.
constexpr std::array<std::array<std::string_view, LanguageCount>, 5> LanguageTexts = {{
    {"V\xE9ge ?", "Quit?", "Beenden?"},
    {"Igen", "Yes", "Ja"},
    {"Nem", "No", "Nein"},
    // The licence has lines of its own on the about screen; the whole line must fit inside it.
    {"\xA9 2026 a PLIX fejleszt\xF5i", "\xA9 2026 the PLIX developers",
     "\xA9 2026 PLIX-Entwickler"},
    {"J\xE1t\xE9kok", "Choose a game", "W\xE4hle ein Spiel"},
}};

constexpr std::string_view languageText(TextItem item, Language language) {
    return LanguageTexts[static_cast<std::size_t>(item)][index(language)];
}

// The inset in grid units of each screen's frame, by screen.
constexpr std::array<int, 17> PanelInset = {0, 6, 7, 4, 4, 2, 2, 2, 0, 0, 6, 0, 0, 0, 0, 0, 6};

constexpr int panelInset(Screen screen) {
    return PanelInset[index(screen)];
}

} // namespace plix
