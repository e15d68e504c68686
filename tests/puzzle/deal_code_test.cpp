/*
 * Checks the short codes that carry a game and a position between players, in both directions.
 * Codes are written by dealCodeText and read back by readDealCode, which yields either a code or
 * the reason for refusing. The tests cover exact round trips, the loose forms people type, each
 * kind of refusal, and the promise that the check symbol catches single typos and swapped
 * neighbours.
 */
#include "puzzle/deal_code.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plix {
namespace {

constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNOPQRSTUVWXYZ";

// The result is copied into a string, so it outlives the temporary returned by dealCodeText.
std::string textOf(const DealCode& code) {
    return dealCodeText(code).data();
}

// Positions of every kind: none in, all in, dealt ones, single buttons' neighbours, the top bit.
const std::vector<ButtonMask> Positions{
    0x000000, 0xFFFFFF, 0x000003, 0x800001, 0x0F0F0F, 0xF0F0F0,
    0x555555, 0xAAAAAA, 0x123456, 0x654321, 0x99C3A5, 0x7FFFFE,
};

TEST(DealCode, EveryCodeReadsBackAsItsGameAndPosition) {
    for (const Game game : Games) {
        for (const ButtonMask position : Positions) {
            const std::string text = textOf({game, position});
            // The form is one symbol, a hyphen, four symbols, a hyphen, two symbols. The size is
            // asserted first because the lines below index into the text.
            ASSERT_EQ(text.size(), 9u);
            EXPECT_EQ(text[1], '-');
            EXPECT_EQ(text[6], '-');
            const DealCodeReading read = readDealCode(text);
            ASSERT_TRUE(read.code) << text;
            EXPECT_EQ(read.code->game, game);
            EXPECT_EQ(read.code->position, position);
        }
    }
    EXPECT_EQ(textOf({Game::Alfa, 0})[0], 'A');
    EXPECT_EQ(textOf({Game::Beta, 0})[0], 'B');
    EXPECT_EQ(textOf({Game::Gamma, 0})[0], 'G');
    EXPECT_EQ(textOf({Game::Omega, 0})[0], 'O');
}

TEST(DealCode, ReadsAsAPlayerTypesOrPastesIt) {
    const DealCode code{Game::Omega, 0x0F00F3};
    const std::string text = textOf(code);
    std::string lower = text;
    for (char& c : lower) {
        // Shifts only A to Z; digits and hyphens pass through unchanged.
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    std::string bare;
    for (const char c : text) {
        if (c != '-') {
            bare += c;
        }
    }
    std::string zero = text;
    zero[0] = '0'; // Omega's O typed as a zero
    // The last form puts spaces in place of both hyphens. In the two with "PLIX Omega" in front,
    // the reader must find the code after words whose letters could themselves be code symbols.
    for (const std::string& typed :
         {lower, bare, "  " + text + "\n", "PLIX Omega " + text, "PLIX Omega " + bare, zero,
          text.substr(0, 1) + " " + text.substr(2, 4) + " " + text.substr(7)}) {
        const DealCodeReading read = readDealCode(typed);
        ASSERT_TRUE(read.code) << typed;
        EXPECT_EQ(read.code->game, code.game);
        EXPECT_EQ(read.code->position, code.position);
    }
}

TEST(DealCode, RefusesTextsThatAreNoCodeAndSaysWhy) {
    const std::string good = textOf({Game::Beta, 0x123456});
    struct Case {
        std::string text;
        DealCodeError error;
    };
    // Shape covers a wrong number of characters: none, too few, or one too many. An accented
    // letter is two bytes in UTF-8 and falls under Shape as well. Character is for text of the
    // right length holding a symbol outside the alphabet. The Solved case is a well-formed code,
    // written by dealCodeText itself, for a position in which that game is already won.
    const std::vector<Case> cases{
        {"", DealCodeError::Shape},
        {"B-7KQ2", DealCodeError::Shape},
        {good + "2", DealCodeError::Shape},
        {"B-7KQ1-MX", DealCodeError::Character}, // a one
        {"B-7KI2-MX", DealCodeError::Character},
        {"B-7K\xC3\xA9"
         "2-MX",
         DealCodeError::Shape},
        {textOf({Game::Gamma, 1u << 17}), DealCodeError::Solved},
    };
    for (const Case& c : cases) {
        const DealCodeReading read = readDealCode(c.text);
        EXPECT_FALSE(read.code) << c.text;
        EXPECT_EQ(read.error, c.error) << c.text;
    }
}

// A game letter no game has, under a check that matches: only a made-up code, never a typo.
TEST(DealCode, ALetterNoGameHasIsRefused) {
    // Every first symbol with every check symbol: exactly one check fits each.
    const std::string rest = textOf({Game::Alfa, 0x123456}).substr(1);
    int refusedForGame = 0;
    for (const char letter : Alphabet) {
        for (const char check : Alphabet) {
            std::string text = std::string(1, letter) + rest;
            text.back() = check;
            if (readDealCode(text).error == DealCodeError::Game) {
                ++refusedForGame;
            }
        }
    }
    // Of the 32 first symbols, GameCount belong to games. Each other one passes the check with
    // exactly one of its 32 check symbols and is then refused for its letter, adding one; with
    // four games that makes 28.
    EXPECT_EQ(refusedForGame, 32 - GameCount);
}

// The check's promise over every code of the table: each single character changed to any other of
// the codes' characters, and each two neighbours swapped, is refused.
TEST(DealCode, EveryTypoAndEverySwapOfNeighboursIsCaught) {
    for (const Game game : Games) {
        for (const ButtonMask position : Positions) {
            const std::string code = textOf({game, position});
            // Hyphens are dropped so that every index is a symbol and neighbours across a hyphen
            // are swapped too. The reader accepts the bare form.
            std::string bare;
            for (const char c : code) {
                if (c != '-') {
                    bare += c;
                }
            }
            // Covers all seven places, the game letter and the check itself included: 7 * 31 = 217
            // typos for each code.
            for (std::size_t at = 0; at < bare.size(); ++at) {
                for (const char other : Alphabet) {
                    if (other == bare[at]) {
                        continue;
                    }
                    std::string typo = bare;
                    typo[at] = other;
                    EXPECT_FALSE(readDealCode(typo).code) << code << " read as " << typo;
                }
            }
            for (std::size_t at = 0; at + 1 < bare.size(); ++at) {
                // Swapping two equal symbols gives back the same valid code, which is rightly
                // accepted.
                if (bare[at] == bare[at + 1]) {
                    continue;
                }
                std::string swapped = bare;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_FALSE(readDealCode(swapped).code) << code << " read as " << swapped;
            }
        }
    }
}

} // namespace
} // namespace plix
