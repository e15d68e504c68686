#include "platform/text/printable.h"

namespace plix {
namespace {

// The length of the well-formed UTF-8 sequence text starts with, and its code point; 0 when the
// first byte does not start one.
std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range the second byte must lie in: no overlong forms,
    unsigned char high = 0xBF; // no surrogates, nothing past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    return length;
}

// Characters a terminal shows as nothing or uses to reorder text: C1 controls, zero-width and
// direction marks, the byte-order mark.
bool isInvisible(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

void appendEscaped(std::string& out, std::string_view bytes) {
    constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        out += "\\x";
        out += Hex[value >> 4];
        out += Hex[value & 0xF];
    }
}

} // namespace

std::string printableExcerpt(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        if (characters == maxCharacters) {
            out += "\xE2\x80\xA6"; // …
            break;
        }
        const auto byte = static_cast<unsigned char>(text[position]);
        std::size_t length = 1;
        if (byte < 0x20 || byte == 0x7F) {
            appendEscaped(out, text.substr(position, 1));
        } else if (byte < 0x80) {
            out += text[position];
        } else {
            char32_t codePoint = 0;
            length = utf8Sequence(text.substr(position), codePoint);
            if (length == 0) {
                length = 1;
                appendEscaped(out, text.substr(position, 1));
            } else if (isInvisible(codePoint)) {
                appendEscaped(out, text.substr(position, length));
            } else {
                out += text.substr(position, length);
            }
        }
        position += length;
        ++characters;
    }
    return out;
}

} // namespace plix
