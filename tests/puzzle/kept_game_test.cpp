#include "puzzle/kept_game.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace plix {
namespace {

KeptGame halfwayGame() {
    KeptGame game;
    game.game = Game::Omega;
    game.deal =
        Deal{1772359200, {1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1}};
    game.positions = {0xA5A503, 0xA5A50F, 0x000123, 0xFFFFFF};
    game.current = 2; // one undone
    game.presses = 4;
    game.elapsedMilliseconds = 83'500;
    return game;
}

// A dealt deal, a restarted day's deal of hard difficulty, a position from a code, and a puzzle
// that had no deal: where each deal came from decides whether its win is ranked.
TEST(KeptGame, ReadsBackAsWritten) {
    struct Case {
        std::optional<Difficulty> difficulty; // none: no deal at all
        DealOrigin origin;
        bool restarted;
    };
    const Case cases[] = {{Difficulty::Normal, DealOrigin::Dealt, false},
                          {Difficulty::Hard, DealOrigin::Daily, true},
                          {Difficulty::Normal, DealOrigin::Code, false},
                          {std::nullopt, DealOrigin::Dealt, false}};
    for (const Case& each : cases) {
        KeptGame game = halfwayGame();
        game.restarted = each.restarted;
        if (each.difficulty) {
            game.deal->difficulty = *each.difficulty;
            game.deal->origin = each.origin;
            if (each.origin == DealOrigin::Daily) {
                game.dealDay = 20'438; // 2025-12-16
            }
        } else {
            game.deal.reset();
        }
        std::string reason;
        const std::optional<KeptGame> read = readKeptGame(keptGameText(game), reason);
        ASSERT_TRUE(read) << reason;
        EXPECT_EQ(read->game, game.game);
        EXPECT_EQ(read->deal.has_value(), game.deal.has_value());
        if (game.deal) {
            EXPECT_EQ(read->deal->seed, game.deal->seed);
            EXPECT_EQ(read->deal->layout, game.deal->layout);
            EXPECT_EQ(read->deal->difficulty, game.deal->difficulty);
            EXPECT_EQ(read->deal->origin, game.deal->origin);
        }
        EXPECT_EQ(read->dealDay, game.dealDay);
        EXPECT_EQ(read->restarted, game.restarted);
        EXPECT_EQ(read->positions, game.positions);
        EXPECT_EQ(read->current, game.current);
        EXPECT_EQ(read->presses, game.presses);
        EXPECT_EQ(read->elapsedMilliseconds, game.elapsedMilliseconds);
    }
}

// Damaged, cut short or foreign texts are refused with a reason, never half read.
TEST(KeptGame, RefusesWhatPlayCouldNotHaveLeft) {
    const std::string good = keptGameText(halfwayGame());
    const auto replaced = [&good](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::string> bad{
        "",
        "name=Anonymous\n",                     // another file of the game's folder
        "\x89PNG\r\n",                          // not text at all
        good.substr(0, good.find("positions")), // cut short
        replaced("game=3", "game=4"),
        replaced("game=3", "game=-1"),
        replaced("elapsed_ms=83500", "elapsed_ms=-5"),
        replaced("presses=4", "presses=2"), // fewer presses than steps
        replaced("current=2", "current=4"),
        replaced("ffffff", "1000000"), // beyond the 24 buttons
        replaced("a5a503", "a5g503"),
        replaced("positions=a5a503,", "positions=,"),
        replaced("deal_seed=1772359200\n", ""),
        replaced("deal_buttons=110001011010001110010101", "deal_buttons=11000101101000111001010"),
        replaced("deal_origin=0", "deal_origin=3"),
        replaced("deal_difficulty=1", "deal_difficulty=3"),
        replaced("deal_origin=0\n", ""), // a deal whose origin is lost might be ranked wrongly
        replaced("restarted=0", "restarted=2"),
        replaced("restarted=0\n", ""),
        replaced("presses=4", "presses 4"),
        replaced("presses=4", "colour=red"),
    };
    for (const std::string& text : bad) {
        std::string reason;
        EXPECT_FALSE(readKeptGame(text, reason)) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

} // namespace
} // namespace plix
