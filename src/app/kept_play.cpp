// The game in progress kept for the next start, and positions played from their codes.
#include "app/app.h"
#include "platform/files/file_bytes.h"
#include "platform/text/encoding.h"
#include "platform/text/printable.h"
#include "puzzle/daily_deal.h"
#include "puzzle/deal_code.h"
#include "screens/play_texts.h"

#include <bit>
#include <cmath>
#include <iostream>

namespace plix {
namespace {

constexpr double MillisecondsPerDay = 86'400'000.0;
// Far more than the longest game's record takes; a larger file is not one, and is not read.
constexpr std::uintmax_t MaxKeptGameBytes = 2 * 1024 * 1024;

void tell(const std::string& message) {
    std::cerr << "plix: " << message << '\n';
}

std::string_view refusal(const PlayTexts& texts, DealCodeError error) {
    switch (error) {
    case DealCodeError::Check:
        return texts.mistypedCode;
    case DealCodeError::Solved:
        return texts.solvedCode;
    default:
        return texts.notACode;
    }
}

std::string_view reasonFor(DealCodeError error) {
    switch (error) {
    case DealCodeError::Shape:
        return "a code is a game's letter, five characters and a check, such as B-7KQ2-MX";
    case DealCodeError::Character:
        return "it holds a character no code has (codes leave out 0, 1, I and L)";
    case DealCodeError::Game:
        return "no game has its first letter (A, B, G or O)";
    case DealCodeError::Check:
        return "its check does not match: a character is mistyped or two are swapped";
    case DealCodeError::Solved:
        return "it names a position already solved";
    case DealCodeError::None:
        break;
    }
    return "it is not a code";
}

} // namespace

void App::keepGame() {
    const PressHistory& record = gameScreen_.history();
    if (!keepGame_ || record.positions().empty()) {
        return;
    }
    std::error_code ignored;
    // A won game is over: the next start deals anew.
    if (std::popcount(record.positions()[record.current()]) == 1) {
        std::filesystem::remove(keptGamePath_, ignored);
        return;
    }
    clock_.update(host_.localTime(), ui_.screenState != Screen::Game);
    KeptGame kept;
    kept.game = puzzle_.currentGame;
    kept.deal = puzzle_.lastDeal;
    kept.positions = record.positions();
    kept.current = record.current();
    kept.presses = record.presses();
    kept.restarted = gameScreen_.restarted();
    if (puzzle_.lastDeal && puzzle_.lastDeal->origin == DealOrigin::Daily) {
        kept.dealDay = dealDay_;
    }
    kept.elapsedMilliseconds =
        std::llround(std::max(0.0, clock_.clockNow() - clock_.clockStart()) * MillisecondsPerDay);
    std::string error;
    if (!replaceFileBytes(keptGamePath_, keptGameText(kept), error)) {
        tell(keptGamePath_.filename().string() + " could not be written (" + error +
             "): the game in progress is not kept");
    }
}

void App::startChosenGame() {
    if (startCode_) {
        playCode(*std::exchange(startCode_, std::nullopt), "--deal");
    } else if (keepGame_) {
        continueKeptGame();
    }
    puzzle_.previousGame = puzzle_.currentGame;
}

// A damaged or foreign file is said once and set aside as "<name>.bad": a new deal starts.
bool App::continueKeptGame() {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(keptGamePath_, error))) {
        return false;
    }
    const std::string name = keptGamePath_.filename().string();
    std::string reason = "it is too large to be one";
    std::optional<KeptGame> kept;
    if (std::filesystem::file_size(keptGamePath_, error) <= MaxKeptGameBytes || error) {
        const auto bytes = readFileBytes(keptGamePath_);
        if (!bytes) {
            tell(name + " cannot be read: a new deal starts, and the file is left as it is");
            return false;
        }
        kept = readKeptGame(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), reason);
    }
    if (!kept) {
        std::filesystem::path aside = keptGamePath_;
        aside += ".bad";
        std::filesystem::rename(keptGamePath_, aside, error);
        tell(name + " holds no game to continue (" + reason + "): a new deal starts" +
             (error ? "" : "; the file is kept as " + aside.filename().string()));
        return false;
    }
    useGame(puzzle_, kept->game);
    if (kept->deal) {
        puzzle_.lastDeal = kept->deal;
    }
    gameScreen_.resume(gameContext(), kept->positions, kept->current, kept->presses,
                       kept->restarted);
    dealCounted_ = false;
    // A day's deal is shared and counted under its own day, which may be past.
    dealDay_ = kept->dealDay.value_or(dayOf(host_.localTime()));
    clock_.reset(host_.localTime() -
                 static_cast<double>(kept->elapsedMilliseconds) / MillisecondsPerDay);
    return true;
}

bool App::playCode(std::string_view text, std::string_view from) {
    const DealCodeReading reading = readDealCode(text);
    if (!reading.code) {
        tell(std::string(from) + ": " + printableExcerpt(text) +
             " is not played: " + std::string(reasonFor(reading.error)));
        gameScreen_.showNotice(gameContext(),
                               refusal(PlayTextsByLanguage[index(language_)], reading.error));
        return false;
    }
    playPosition(reading.code->game, reading.code->position);
    return true;
}

// A position from a code is a deal of its own, never ranked; it keeps the last deal's seed, so
// that the deals dealt after it go on as they would have.
void App::playPosition(Game game, ButtonMask position) {
    countDealLeft();
    useGame(puzzle_, game);
    setButtonStates(puzzle_, position);
    puzzle_.lastDeal = Deal{puzzle_.lastDeal ? puzzle_.lastDeal->seed : 0, puzzle_.buttonState,
                            Difficulty::Normal, DealOrigin::Code};
    clock_.reset(host_.localTime());
    gameScreen_.dealt(gameContext());
    dealCounted_ = false;
}

void App::copyDealCode() {
    const DealCodeText code =
        dealCodeText({puzzle_.currentGame, gameScreen_.history().dealStart()});
    const std::string line =
        "PLIX " + cp1250ToUtf8(gameTraits(puzzle_.currentGame).name) + " " + code.data();
    if (!host_.copyText(line)) {
        return; // the front end has said why
    }
    char notice[64];
    std::snprintf(notice, sizeof notice, PlayTextsByLanguage[index(language_)].codeCopied.data(),
                  code.data());
    gameScreen_.showNotice(gameContext(), notice);
}

// The code on the clipboard replaces the deal, as a new deal does; the page hands its pasted text
// in through the same key.
void App::playClipboardCode() {
    const std::optional<std::string> text = host_.clipboardText();
    if (!text) {
        return;
    }
    puzzle_.previousGame = puzzle_.currentGame;
    if (playCode(*text, "the clipboard")) {
        startSwitchTransition();
        redrawAfterSwitch_ = true;
    }
}

} // namespace plix
