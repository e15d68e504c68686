#include "app/language.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace plix {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

Language languageFromLocale(std::string_view localeName) {
    // The language is the name's first part: "de" in "de_AT.UTF-8", "en" in "en-US".
    const std::string_view code = localeName.substr(0, localeName.find_first_of("_-.@"));
    if (code.empty() || code == "C" || code == "POSIX") {
        return Language::Hungarian;
    }
    for (const Language language : Languages) {
        if (sameLetters(code, LanguageCodes[index(language)])) {
            return language;
        }
    }
    // Far more players of other languages read English than Hungarian.
    return Language::English;
}

Language languageFromEnvironment() {
    // The order in which the C library itself looks for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageFromLocale(value);
        }
    }
    return Language::Hungarian;
}

} // namespace plix
