#include "app/language.h"

#include <array>
#include <cstdlib>

namespace plix {

int languageFromLocale(std::string_view localeName) {
    constexpr std::array<std::string_view, 3> Prefixes{"hu", "en", "de"};
    for (std::size_t language = 0; language < Prefixes.size(); ++language) {
        if (localeName.starts_with(Prefixes[language])) {
            return static_cast<int>(language);
        }
    }
    return 0;
}

int languageFromEnvironment() {
    // The order in which the C library itself looks for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageFromLocale(value);
        }
    }
    return 0;
}

} // namespace plix
