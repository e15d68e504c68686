#include "puzzle/deal_code.h"

#include <bit>
#include <cstdint>

namespace plix {
namespace {

// 32 characters, each worth its place: the digits and capitals less 0, 1, I and L.
constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNOPQRSTUVWXYZ";
constexpr int SymbolBits = 5;
constexpr int PositionSymbols = 5; // 25 bits hold the 24 buttons; the top one stays clear
constexpr int CodeSymbols = 1 + PositionSymbols + 1;

// By game: the letter its code starts with.
constexpr std::array<char, GameCount> GameLetters{'A', 'B', 'G', 'O'};

int symbolValue(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if (c == '0') {
        c = 'O'; // a zero typed for the O, which the codes use instead
    }
    const std::size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Multiplies by x in the field of 32 elements built on x^5 + x^2 + 1.
std::uint8_t timesX(std::uint8_t value) {
    value = static_cast<std::uint8_t>(value << 1);
    return (value & 0x20) != 0 ? static_cast<std::uint8_t>(value ^ 0x25) : value;
}

// The symbols weighed by distinct powers of x and added in that field: a whole code sums to zero.
// One symbol changed by d changes the sum by a power of x times d, never zero; two symbols swapped
// change it by (x^i + x^j) times their difference, never zero either, as x^i and x^j differ for
// any two places of a code shorter than 31 symbols.
std::uint8_t checkSum(const std::array<std::uint8_t, CodeSymbols>& symbols, int count) {
    std::uint8_t sum = 0;
    for (int i = 0; i < count; ++i) {
        sum = static_cast<std::uint8_t>(timesX(sum) ^ symbols[static_cast<std::size_t>(i)]);
    }
    return sum;
}

} // namespace

DealCodeText dealCodeText(const DealCode& code) {
    std::array<std::uint8_t, CodeSymbols> symbols{};
    symbols[0] = static_cast<std::uint8_t>(symbolValue(GameLetters[index(code.game)]));
    for (int i = 0; i < PositionSymbols; ++i) {
        const int shift = (PositionSymbols - 1 - i) * SymbolBits;
        symbols[static_cast<std::size_t>(1 + i)] =
            static_cast<std::uint8_t>(code.position >> shift & 0x1F);
    }
    symbols[CodeSymbols - 1] = timesX(checkSum(symbols, CodeSymbols - 1));
    DealCodeText text{};
    std::size_t out = 0;
    for (int i = 0; i < CodeSymbols; ++i) {
        if (i == 1 || i == 5) {
            text[out++] = '-';
        }
        text[out++] = Alphabet[symbols[static_cast<std::size_t>(i)]];
    }
    text[out] = '\0';
    return text;
}

DealCodeReading readDealCode(std::string_view text) {
    // A shared line names the game first: the code is its last word.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.remove_suffix(1);
    }
    if (const std::size_t space = text.find_last_of(" \t"); space != std::string_view::npos) {
        const std::string_view last = text.substr(space + 1);
        if (last.find('-') != std::string_view::npos || last.size() == CodeSymbols) {
            text = last;
        }
    }
    std::array<std::uint8_t, CodeSymbols> symbols{};
    int count = 0;
    bool strange = false;
    for (const char c : text) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        const int value = symbolValue(c);
        if (count == CodeSymbols) {
            return {std::nullopt, DealCodeError::Shape};
        }
        strange = strange || value < 0;
        symbols[static_cast<std::size_t>(count++)] =
            static_cast<std::uint8_t>(value < 0 ? 0 : value);
    }
    if (count != CodeSymbols) {
        return {std::nullopt, DealCodeError::Shape};
    }
    if (strange) {
        return {std::nullopt, DealCodeError::Character};
    }
    // The top bit of the buttons' first symbol is never set: only a changed code sets it.
    if (checkSum(symbols, CodeSymbols) != 0 || (symbols[1] & 0x10) != 0) {
        return {std::nullopt, DealCodeError::Check};
    }
    DealCode code;
    bool named = false;
    for (const Game game : Games) {
        if (symbolValue(GameLetters[index(game)]) == symbols[0]) {
            code.game = game;
            named = true;
        }
    }
    if (!named) {
        return {std::nullopt, DealCodeError::Game};
    }
    for (int i = 0; i < PositionSymbols; ++i) {
        code.position = code.position << SymbolBits | symbols[static_cast<std::size_t>(1 + i)];
    }
    if (std::popcount(code.position) == 1) {
        return {std::nullopt, DealCodeError::Solved};
    }
    return {code, DealCodeError::None};
}

} // namespace plix
