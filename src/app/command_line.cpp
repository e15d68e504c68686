/*
 * Turns the program's argument strings into a CommandLine record and a date text into a StartTime,
 * and lays the parsed options over kept settings. parseCommandLine walks the arguments once from
 * left to right and stops at the first mistake with a message in error. For --now it asks
 * isBeforeEarliestYear before parseLocalTime, since both refuse an early year but the first has a
 * message of its own. withOptions is a later, separate step that takes only the scale and the
 * language from the record.
 */
#include "app/command_line.h"

#include "platform/host/script.h"
#include "platform/sdl/window_pixels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace plix {
namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // January and February count as the last months of the year before, which puts a leap day at
    // the very end of a year. For 1971-01-01 the year becomes 1970.
    year -= month <= 2 ? 1 : 0;
    // An era is 400 years. Integer division rounds towards zero, so a negative year is first
    // lowered by 399 to round down instead.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Months run from March as 0, and (153 * m + 2) / 5 is the number of days before month m: 31
    // for April, 61 for May, 306 for January.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    // yearOfEra stays within 0 to 399, so no term for the 400-year leap day is needed; that day
    // falls at the end of the era.
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1971-01-01 this is 4 * 146097 + 135445 - 719468 = 365.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

} // namespace

// The match is exact, so upper case or an empty text finds nothing. withOptions writes codes from
// the same table, so what it stores can be read back here.
std::optional<Language> languageOfCode(std::string_view code) {
    for (const Language language : Languages) {
        if (code == LanguageCodes[index(language)]) {
            return language;
        }
    }
    return std::nullopt;
}

// The header's extern declaration gives this constant its external linkage. The range of --scale
// is written out as 1 to 8 here, while the parser checks MaxWindowScale, so the two have to change
// together.
const char* const UsageText =
    "Usage: plix [--data-folder] [--lang hu|en|de] [--scale N] [--deal CODE]\n"
    "            [--script FILE [--welcome] [--settings] [--keep-game]]\n"
    "       plix --headless [--lang hu|en|de] [--script FILE] [--now YYYY-MM-DDTHH:MM:SS]\n"
    "                   [--welcome] [--keep-game] [--deal CODE]\n"
    "       plix --help | --version\n"
    "\n"
    "  --data-folder  play in $XDG_DATA_HOME/plix (~/.local/share/plix), keeping the scores there\n"
    "  --lang L       the language of every screen: hu, en or de (default: from the locale,\n"
    "                 LC_ALL, LC_MESSAGES or LANG: English for another language, Hungarian\n"
    "                 for C, POSIX or none)\n"
    "  --scale N      open the window N times enlarged, 1 to 8 (default: the size it had\n"
    "                 when the game ended, or what fits the display)\n"
    "  --deal CODE    play the position a deal's code names, such as B-7KQ2-MX, instead of\n"
    "                 the game kept from the last time or a new deal\n"
    "  --headless     run without a window or sound, on simulated time; ends after the script\n"
    "  --script F     play the commands of file F first (docs/DEVELOPING.md)\n"
    "  --now T        with --headless: the local date and time the simulated clock starts at\n"
    "  --welcome      with a script: open the welcome on a first start, as a game without one\n"
    "                 does (no score file and no plix.cfg in the folder)\n"
    "  --settings     with a script in the window: read and keep the player's settings, as\n"
    "                 a game without a script does ($XDG_CONFIG_HOME/plix/settings)\n"
    "  --keep-game    with a script: continue the game kept in the folder and keep the game\n"
    "                 in progress at the end, and keep the statistics there (plixstat.dat),\n"
    "                 as a game without a script does\n"
    "  --help         show this text\n"
    "  --version      show the version\n"
    "\n"
    "Keys in the game: Ctrl + mouse movement, a left- or right-button drag off the\n"
    "buttons or the arrow keys turn the cube; Tab / Shift+Tab move a highlight over the buttons, "
    "Space or Enter\n"
    "presses it; H hints the next press of a shortest solution; Ctrl+Z undo, Ctrl+Y or\n"
    "Ctrl+Shift+Z redo, Ctrl+R restart the deal; Ctrl+C copies the deal's code, Ctrl+V\n"
    "plays the code on the clipboard; F1 the rules, F2 a new game; D the game's deal of\n"
    "the day; Esc closes a panel, Enter records the winner's name, Ctrl+C there copies\n"
    "the day's deal's result; S on the high scores shows the statistics and back; M sound\n"
    "on/off; F11 or Alt+Enter full screen and back (Esc too). The game in progress is kept\n"
    "(plix.game beside the scores) and continued at the next start; the statistics are\n"
    "kept beside them too (plixstat.dat). The about screen (the bottom-left cell) chooses\n"
    "the language and the sound; they are kept, with the window's size and place, in\n"
    "$XDG_CONFIG_HOME/plix/settings (~/.config/plix/settings).\n";

namespace {

// parseLocalTime unpacks these fields by position, so their order is part of the contract.
struct DateFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Whether text has the shape YYYY-MM-DDTHH:MM:SS, whatever its numbers.
bool readDateFields(const std::string& text, DateFields& date) {
    // Takes a character left over after the seconds; sscanf then reports seven conversions instead
    // of six and the text is refused.
    char tail = 0;
    // The widths in the format are upper limits, so 2026-3-1T1:2:3 also yields six numbers; the
    // length of 19 is what demands the full shape. A field can still come out negative, as in
    // 2026-03-01T-1:00:00, which is left to the caller's range checks.
    return std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &date.year, &date.month,
                       &date.day, &date.hour, &date.minute, &date.second, &tail) == 6 &&
           text.size() == 19;
}

// The simulated clock counts local days from 1970; a year earlier could lie before it in a time
// zone east of Greenwich.
constexpr int EarliestYear = 1971;

} // namespace

// Looks at the year alone: 1970-13-40T00:00:00 counts as too early, although it is no date at all.
bool isBeforeEarliestYear(const std::string& text) {
    DateFields date;
    return readDateFields(text, date) && date.year < EarliestYear;
}

// time is written only once every check has passed, so a refused text leaves it as it was.
bool parseLocalTime(const std::string& text, StartTime& time) {
    DateFields date;
    if (!readDateFields(text, date)) {
        return false;
    }
    const auto [year, month, day, hour, minute, second] = date;
    // mktime would quietly carry hour 25 into the next day, so ranges are checked first. Day 31
    // passes for every month here; the check after mktime catches the short months.
    if (year < EarliestYear || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
        return false;
    }
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is 126 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets the library work out whether daylight saving time applies on that
    // date; 0 would claim standard time even in summer.
    local.tm_isdst = -1;
    const std::time_t calendar = std::mktime(&local);
    // mktime rewrites an impossible date as a real one: 2026-02-30 becomes March 2nd, and 2
    // differs from the 30 asked for. Its failure value -1 is the last second of 1969 in UTC, which
    // no accepted year can reach.
    if (calendar == static_cast<std::time_t>(-1) || local.tm_mday != day) {
        return false; // a date such as February 30th
    }
    const auto days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Built from the fields as typed, so the time zone plays no part: 1971-01-01T12:00:00 gives
    // 365.5. The calendar seconds, by contrast, come from mktime and depend on the zone.
    time.localDays = static_cast<double>(days) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    time.calendarSeconds = static_cast<std::int64_t>(calendar);
    return true;
}

// On a mistake, options already read stay set in the record, so a caller should not use it after
// false. Plain switches may be repeated, while options with a value may not. --help and --version
// only set their flags, and a mistake after them still fails the parse.
bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& options,
                      std::string& error, LanguageValue languageValue) {
    // A local flag, because the value may go to either language or localeName.
    bool languageGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Says only that another argument follows, not that it looks like a value: after --deal,
        // even --headless is taken as the code.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data-folder") {
            options.dataFolder = true;
        } else if (argument == "--welcome") {
            options.welcome = true;
        } else if (argument == "--settings") {
            options.keepSettings = true;
        } else if (argument == "--browser-lang" && languageValue == LanguageValue::LocaleName) {
            // Accepted only where --lang takes a locale name; elsewhere the condition fails and
            // the argument ends up as an unknown option.
            options.browserLanguage = true;
        } else if (argument == "--keep-game") {
            options.keepGame = true;
        } else if (argument == "--deal") {
            if (options.dealCode) {
                error = "--deal given twice; one run starts one deal";
                return false;
            }
            if (!hasValue) {
                error = "--deal needs a deal's code, such as B-7KQ2-MX";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as an option. The code is
            // stored unchecked.
            options.dealCode = arguments[++i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--script") {
            if (options.scriptPath) {
                error = "--script given twice; one run plays one script";
                return false;
            }
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--script needs a file name";
                return false;
            }
            options.scriptPath = arguments[++i];
        } else if (argument == "--now") {
            StartTime time;
            if (options.now) {
                error = "--now given twice";
                return false;
            }
            if (hasValue && isBeforeEarliestYear(arguments[i + 1])) {
                error = "--now needs a date in 1971 or later, such as 2026-03-01T10:00:00";
                return false;
            }
            if (!hasValue || !parseLocalTime(arguments[i + 1], time)) {
                error = "--now needs a local date and time such as 2026-03-01T10:00:00";
                return false;
            }
            options.now = time;
            ++i;
        } else if (argument == "--scale") {
            // 0 doubles as "not given", which works because no accepted scale is below 1.
            if (options.scale != 0) {
                error = "--scale given twice";
                return false;
            }
            const std::string value = hasValue ? arguments[i + 1] : std::string();
            int scale = 0;
            const auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), scale);
            // The number must fill the whole value: 2x stops at the x and is refused. A missing
            // value arrives as an empty string, which from_chars rejects, so it gets the same
            // message.
            if (failure != std::errc() || end != value.data() + value.size() || scale < 1 ||
                scale > MaxWindowScale) {
                error = "--scale needs a whole number from 1 to " + std::to_string(MaxWindowScale);
                return false;
            }
            options.scale = scale;
            ++i;
        } else if (argument == "--lang") {
            if (languageGiven) {
                error = "--lang given twice";
                return false;
            }
            languageGiven = true;
            if (languageValue == LanguageValue::LocaleName) {
                if (!hasValue) {
                    error = "--lang needs a locale name";
                    return false;
                }
                options.localeName = arguments[++i];
                // Any text is kept here, even an empty one; the check against the known codes
                // below is for the desktop only.
                continue;
            }
            // A missing value and an unknown code both become none and share one message.
            const std::optional<Language> language =
                hasValue ? languageOfCode(arguments[i + 1]) : std::nullopt;
            if (!language) {
                error = "--lang needs hu, en or de";
                return false;
            }
            options.language = language;
            ++i;
        } else {
            error = "unknown option '" + printableExcerpt(argument) + "'";
            return false;
        }
    }
    return true;
}

PlayerSettings withOptions(PlayerSettings kept, const CommandLine& options) {
    if (options.scale != 0) {
        // Only the kept x and y survive; the other kept window fields are replaced, so an old size
        // cannot compete with the scale asked for.
        kept.window =
            WindowPlacement{options.scale, 0, 0, kept.window.x, kept.window.y, false, false};
    }
    if (options.language) {
        kept.language = std::string(LanguageCodes[index(*options.language)]);
    }
    return kept;
}

} // namespace plix
