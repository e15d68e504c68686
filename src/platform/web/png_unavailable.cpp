// The page has no PNG library: its shots are taken from the page's canvas instead, so nothing
// here is ever asked to write one.
#include "platform/png.h"

namespace plix {

bool writePng(const std::string&, const Colour*, int, int, int, std::string& error) {
    error = "the page writes no PNG files";
    return false;
}

} // namespace plix
