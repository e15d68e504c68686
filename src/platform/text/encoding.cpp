/*
 * Translates text between UTF-8 and the single-byte Windows-1250 code page. Going in, UTF-8 is
 * decoded one sequence at a time and each code point is looked up backwards through
 * cp1250ToUnicode; going out, each byte maps straight to a code point that is spelled as UTF-8.
 * Zero serves as the "no character" value between the steps.
 */
#include "platform/text/encoding.h"

#include "platform/text/cp1250.h"

namespace plix {
namespace {

// The Windows-1250 byte of a code point, or 0 when there is none.
unsigned char cp1250Byte(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    // The upper half has no reverse table, so it is searched, at most 128 lookups for each
    // non-ASCII character.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (cp1250ToUnicode(static_cast<unsigned char>(byte)) == codePoint) {
            return static_cast<unsigned char>(byte);
        }
    }
    return 0;
}

// Reads one UTF-8 sequence at position; returns 0 for a malformed one (and skips one byte).
char32_t nextCodePoint(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 0; i < length; ++i) {
        // The byte that breaks a sequence is not consumed and becomes the next lead: C3 41 loses
        // the C3 but keeps the "A".
        if (position >= text.size() ||
            (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = codePoint << 6 | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    return codePoint;
}

} // namespace

bool utf8ToCp1250(std::string_view utf8, std::string& cp1250) {
    cp1250.clear();
    bool complete = true;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t codePoint = nextCodePoint(utf8, position);
        const unsigned char byte = codePoint == 0 ? 0 : cp1250Byte(codePoint);
        if (byte == 0) {
            complete = false;
            continue;
        }
        cp1250 += static_cast<char>(byte);
    }
    return complete;
}

std::string cp1250ToUtf8(std::string_view cp1250) {
    std::string utf8;
    for (const char byte : cp1250) {
        char32_t codePoint = cp1250ToUnicode(static_cast<unsigned char>(byte));
        // Zero from the table means an undefined byte, unless the byte itself is zero.
        if (codePoint == 0 && byte != 0) {
            codePoint = 0xFFFD;
        }
        if (codePoint < 0x80) {
            utf8 += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            utf8 += static_cast<char>(0xC0 | codePoint >> 6);
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | codePoint >> 12);
            utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return utf8;
}

} // namespace plix
