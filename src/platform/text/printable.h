#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plix {

// A short, printable excerpt of text for a message: at most maxCharacters characters, then "…";
// control bytes, invalid UTF-8 and invisible characters shown as \xNN.
std::string printableExcerpt(std::string_view text, std::size_t maxCharacters = 32);

} // namespace plix
