#pragma once

#include "screens/texts.h"

#include <string_view>

namespace plix {

// The language a locale name asks for. A name whose language
// is "hu", "en" or "de" picks that language ("de_DE.UTF-8", "en-US"); one naming any other
// language ("fr_FR.UTF-8", "es") picks English; C, POSIX and an empty name, which name no
// language, keep Hungarian, the game's own.
Language languageFromLocale(std::string_view localeName);

// The language of the system's locale: the first non-empty of LC_ALL, LC_MESSAGES and LANG, as
// languageFromLocale reads it.
Language languageFromEnvironment();

} // namespace plix
