/*
 * Writes a game in progress as lines of key=value under a fixed first line, and reads such text
 * back. The reader takes the lines in any order, notes which keys it has met, and stops at the
 * first line it cannot read. Once the text is used up it checks that the required keys were there
 * and that the positions, the current step and the press count agree. A caller gets either a whole
 * game or a reason, never a partly filled game.
 */
#include "puzzle/kept_game.h"

#include <charconv>
#include <cstdio>

namespace plix {
namespace {

// Compared as a whole, so a text whose first line differs in any character is refused before its
// keys are looked at.
constexpr std::string_view FirstLine = "PLIX game in progress 1";
// One bit for each button, the lowest ones; a position with a higher bit set is refused.
constexpr ButtonMask AllButtons = (1u << ButtonCount) - 1;
// Far more positions than a game stays playable for; a longer list is not ours.
constexpr std::size_t MaxPositions = 100000;

// Succeeds only if the number takes up the whole text: "12x", " 12" and an empty value all fail,
// as does a number too large for its type. On failure from_chars leaves the number as it was or
// the caller gives up on the line.
template <typename Number> bool readNumber(std::string_view text, Number& number, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool readButtons(std::string_view text, std::array<std::uint8_t, ButtonCount>& buttons) {
    if (text.size() != ButtonCount) {
        return false;
    }
    for (std::size_t b = 0; b < ButtonCount; ++b) {
        if (text[b] != '0' && text[b] != '1') {
            return false;
        }
        buttons[b] = text[b] == '1' ? 1 : 0;
    }
    return true;
}

// Reads hexadecimal positions parted by commas: "000005,000007" gives 5 and 7. An empty text
// succeeds with no positions, and readKeptGame refuses that later.
bool readPositions(std::string_view text, std::vector<ButtonMask>& positions) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        ButtonMask position = 0;
        if (!readNumber(text.substr(0, comma), position, 16) || position > AllButtons ||
            positions.size() == MaxPositions) {
            return false;
        }
        positions.push_back(position);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return true;
}

} // namespace

std::string keptGameText(const KeptGame& game) {
    std::string text(FirstLine);
    // Games, difficulties and origins are stored as their enum numbers, so renumbering an enum
    // changes what already written texts mean.
    text += "\ngame=" + std::to_string(index(game.game));
    // The four deal lines are written together or not at all, as the reader demands.
    if (game.deal) {
        text += "\ndeal_seed=" + std::to_string(game.deal->seed) + "\ndeal_buttons=";
        for (const auto state : game.deal->layout) {
            text += state != 0 ? '1' : '0';
        }
        text += "\ndeal_difficulty=" + std::to_string(static_cast<int>(game.deal->difficulty));
        text += "\ndeal_origin=" + std::to_string(static_cast<int>(game.deal->origin));
    }
    if (game.dealDay) {
        text += "\ndeal_day=" + std::to_string(*game.dealDay);
    }
    text += game.restarted ? "\nrestarted=1" : "\nrestarted=0";
    text += "\nelapsed_ms=" + std::to_string(game.elapsedMilliseconds);
    text += "\npresses=" + std::to_string(game.presses);
    text += "\ncurrent=" + std::to_string(game.current);
    text += "\npositions=";
    // Room for a comma, up to eight hexadecimal digits and the terminating zero.
    char hex[16];
    for (std::size_t i = 0; i < game.positions.size(); ++i) {
        std::snprintf(hex, sizeof hex, "%s%06x", i == 0 ? "" : ",", game.positions[i]);
        text += hex;
    }
    text += '\n';
    return text;
}

std::optional<KeptGame> readKeptGame(std::string_view text, std::string& reason) {
    const std::size_t firstEnd = text.find('\n');
    // With no line break firstEnd is npos, and substr then takes the whole text.
    if (text.substr(0, firstEnd) != FirstLine) {
        reason = "it is not a game in progress of this game";
        return std::nullopt;
    }
    KeptGame game;
    bool hasGame = false, hasElapsed = false, hasPresses = false, hasCurrent = false;
    bool hasPositions = false, hasSeed = false, hasButtons = false;
    bool hasDifficulty = false, hasOrigin = false, hasRestarted = false;
    Deal deal;
    text = firstEnd == std::string_view::npos ? std::string_view{} : text.substr(firstEnd + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
        // A line without an equals sign starts as unreadable; each branch below can only keep or
        // lower that verdict, except the last, which lets an empty line pass.
        bool read = equals != std::string_view::npos;
        int gameNumber = -1;
        if (key == "game") {
            read =
                read && readNumber(value, gameNumber) && gameNumber >= 0 && gameNumber < GameCount;
            // The cast comes before the verdict is acted on, but a number out of range ends the
            // read below, so that value never leaves this function.
            game.game = static_cast<Game>(gameNumber);
            hasGame = read;
        } else if (key == "deal_seed") {
            read = read && readNumber(value, deal.seed);
            hasSeed = read;
        } else if (key == "deal_buttons") {
            read = read && readButtons(value, deal.layout);
            hasButtons = read;
        } else if (key == "deal_difficulty") {
            int difficulty = -1;
            read = read && readNumber(value, difficulty) && difficulty >= 0 &&
                   difficulty < DifficultyCount;
            deal.difficulty = static_cast<Difficulty>(difficulty);
            hasDifficulty = read;
        } else if (key == "deal_origin") {
            int origin = -1;
            // Code is the highest origin accepted; an origin numbered after it would be refused
            // here until this bound moves.
            read = read && readNumber(value, origin) && origin >= 0 &&
                   origin <= static_cast<int>(DealOrigin::Code);
            deal.origin = static_cast<DealOrigin>(origin);
            hasOrigin = read;
        } else if (key == "deal_day") {
            // The day is optional, so no flag records it and a text without it still reads.
            std::int64_t day = 0;
            read = read && readNumber(value, day);
            game.dealDay = day;
        } else if (key == "restarted") {
            read = read && (value == "0" || value == "1");
            game.restarted = value == "1";
            hasRestarted = read;
        } else if (key == "elapsed_ms") {
            read = read && readNumber(value, game.elapsedMilliseconds) &&
                   game.elapsedMilliseconds >= 0;
            hasElapsed = read;
        } else if (key == "presses") {
            read = read && readNumber(value, game.presses) && game.presses >= 0;
            hasPresses = read;
        } else if (key == "current") {
            read = read && readNumber(value, game.current);
            hasCurrent = read;
        } else if (key == "positions") {
            read = read && readPositions(value, game.positions);
            hasPositions = read;
        } else {
            // An unknown key fails the whole read, so a key added to the writer needs a branch
            // here too.
            read = line.empty();
        }
        if (!read) {
            // Quotes at most 40 characters, so an overlong line cannot swell the message.
            reason = "its line \"" + std::string(line.substr(0, 40)) + "\" cannot be read";
            return std::nullopt;
        }
    }
    // A deal is its seed, its buttons, its difficulty and where it came from, all or none.
    const bool dealWhole = hasSeed && hasButtons && hasDifficulty && hasOrigin;
    const bool noDeal = !hasSeed && !hasButtons && !hasDifficulty && !hasOrigin;
    // Even a game without a deal needs these six keys; only the deal and its day may be absent.
    if (!hasGame || !hasElapsed || !hasPresses || !hasCurrent || !hasPositions || !hasRestarted ||
        !(dealWhole || noDeal)) {
        reason = "parts of it are missing";
        return std::nullopt;
    }
    // Every step after the deal's start was a press; undo and redo walk the steps again.
    if (game.positions.empty() || game.current >= game.positions.size() ||
        static_cast<std::size_t>(game.presses) + 1 < game.positions.size()) {
        reason = "its positions and presses do not fit together";
        return std::nullopt;
    }
    // The check above leaves all four deal parts or none, so the seed's flag stands for the whole
    // deal.
    if (hasSeed) {
        game.deal = deal;
    }
    return game;
}

} // namespace plix
