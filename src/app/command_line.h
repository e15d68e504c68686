#pragma once

#include "platform/files/player_settings.h"
#include "screens/texts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

struct StartTime {
    double localDays = 0.0;           // local date-time in days since 1970-01-01
    std::int64_t calendarSeconds = 0; // the same instant in calendar seconds
};

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool dataFolder = false;   // play in the player's data folder, where the scores are kept
    bool welcome = false;      // a scripted run opens the welcome on a first start, as a game does
    bool keepSettings = false; // a scripted window reads and keeps the player's settings file
    bool keepGame = false;     // a scripted run continues and keeps the game, as a game does
    std::optional<std::string> dealCode; // a position to play first, by its code
    std::optional<std::string> scriptPath;
    std::optional<Language> language;      // --lang; without it the locale decides
    std::optional<std::string> localeName; // --lang on the page: the browser's language
    // --browser-lang on the page: the language is the browser's own, not the address's, and a
    // language chosen in the game wins over it.
    bool browserLanguage = false;
    std::optional<StartTime> now;
    // How many times the window is enlarged; 0 lets the window pick from the display's size.
    int scale = 0;
};

// What --lang is given: on the desktop hu, en or de; on the page the browser's language, a locale
// name ("de-DE", "fr", or empty for none) kept for the page to read as the system's locale is.
enum class LanguageValue { Code, LocaleName };

// Parses the program's options, the desktop's and the page's alike; on a mistake returns false
// with the reason.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& options,
                      std::string& error, LanguageValue languageValue = LanguageValue::Code);

// The language a code (hu, en, de) names; none for a code the screens are not written in.
std::optional<Language> languageOfCode(std::string_view code);

// Reads YYYY-MM-DDTHH:MM:SS as a local date and time, from 1971 on.
bool parseLocalTime(const std::string& text, StartTime& time);

// Whether text is a date and time of that shape in a year before 1971.
bool isBeforeEarliestYear(const std::string& text);

// The settings the window opens with: those kept, where the options say otherwise theirs. --scale
// gives the window its size (the place stays), --lang the language.
PlayerSettings withOptions(PlayerSettings kept, const CommandLine& options);

extern const char* const UsageText;

} // namespace plix
