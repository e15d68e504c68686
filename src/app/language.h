#pragma once

#include <string_view>

namespace plix {

// The language a locale name asks for: 0 Hungarian, 1 English, 2 German. A name starting with
// "hu", "en" or "de" picks that language ("de_DE.UTF-8", "en-US"); any other (C, POSIX, fr_FR, an
// empty name) keeps Hungarian, the game's own language.
int languageFromLocale(std::string_view localeName);

// The language of the system's locale: the first non-empty of LC_ALL, LC_MESSAGES and LANG, as
// languageFromLocale reads it.
int languageFromEnvironment();

} // namespace plix
