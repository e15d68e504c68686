#pragma once

#include <string>
#include <string_view>

namespace plix {

// Converts UTF-8 text (typed in the window or written in a script) to Windows-1250 bytes.
// Characters the code page cannot hold, and malformed UTF-8, are left out; returns false when
// anything was.
bool utf8ToCp1250(std::string_view utf8, std::string& cp1250);

// Converts Windows-1250 bytes to UTF-8; the five bytes the code page leaves undefined become
// U+FFFD.
std::string cp1250ToUtf8(std::string_view cp1250);

} // namespace plix
