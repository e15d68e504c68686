#pragma once

#include "puzzle/game_traits.h"
#include "puzzle/puzzle.h"

#include <cstddef>
#include <optional>

namespace plix {

// The screens. The state line reports a screen by its number, and the tables by screen are indexed
// by it.
enum class Screen {
    Game = 0,
    About = 1,
    Quit = 2,
    GameSelection = 3,
    HighScores = 4,
    Help = 5,
    Welcome = 6,    // opens once, on the first start in a folder
    Statistics = 7, // reached from the high scores
    Credits = 10,
    Win = 16,
};

constexpr std::size_t index(Screen screen) {
    return static_cast<std::size_t>(screen);
}

// The number the state line shows for a screen.
constexpr int reportedNumber(Screen screen) {
    return static_cast<int>(screen);
}

// What the pointer is over. The cube's buttons are items 0 ... 23 (buttonItem); an identification
// pass draws an item in IdentificationBase plus its number.
enum class HotItem {
    CloseBox = 24, // the bar's or a panel's
    NewGameCorner = 25,
    GamesCorner = 26,
    ScoresCorner = 27,
    HelpCorner = 28,
    AboutBox = 29,
    GameTile = 30, // 30 ... 33, by game (gameTile)
    ScoreListButton = 40,
    ShareItem = 41,        // the win panel's share line of the day's deal
    StatisticsItem = 42,   // the high-score list's way to the statistics
    GameHelpTile = 50,     // 50 ... 53, by game (gameHelpTile)
    DifficultyChoice = 60, // 60 easy, 61 normal, 62 hard (difficultyItem)
    DailyTile = 70,        // 70 ... 73, by game (dailyTile)
    QuitYes = 80,          // the quit panel's answers
    QuitNo = 81,
    Nothing = 99,
};

// The number the state line shows for an item. The quit panel's answers show as the bar's corners
// on their sides do: yes as the high-score corner, no as the help corner.
constexpr int reportedNumber(HotItem item) {
    switch (item) {
    case HotItem::QuitYes:
        return static_cast<int>(HotItem::ScoresCorner);
    case HotItem::QuitNo:
        return static_cast<int>(HotItem::HelpCorner);
    default:
        return static_cast<int>(item);
    }
}

constexpr HotItem buttonItem(int button) {
    return static_cast<HotItem>(button);
}

// The cube button an item is, or -1 for any other item.
constexpr int buttonOf(HotItem item) {
    const int number = static_cast<int>(item);
    return number >= 0 && number < ButtonCount ? number : -1;
}

// The game selection's tiles: a game's own, and its help tile beside it.
constexpr HotItem gameTile(Game game) {
    return static_cast<HotItem>(static_cast<int>(HotItem::GameTile) +
                                static_cast<int>(index(game)));
}

constexpr HotItem gameHelpTile(Game game) {
    return static_cast<HotItem>(static_cast<int>(HotItem::GameHelpTile) +
                                static_cast<int>(index(game)));
}

constexpr HotItem difficultyItem(Difficulty difficulty) {
    return static_cast<HotItem>(static_cast<int>(HotItem::DifficultyChoice) +
                                static_cast<int>(difficulty));
}

constexpr HotItem dailyTile(Game game) {
    return static_cast<HotItem>(static_cast<int>(HotItem::DailyTile) +
                                static_cast<int>(index(game)));
}

// The difficulty an item of the game selection's choice line stands for, or none for another item.
constexpr std::optional<Difficulty> difficultyOf(HotItem item) {
    const int offset = static_cast<int>(item) - static_cast<int>(HotItem::DifficultyChoice);
    if (offset < 0 || offset >= DifficultyCount) {
        return std::nullopt;
    }
    return static_cast<Difficulty>(offset);
}

// The game of the tile in the column that begins with firstTile, or none for an item off it.
constexpr std::optional<Game> tileGame(HotItem item, HotItem firstTile) {
    const int offset = static_cast<int>(item) - static_cast<int>(firstTile);
    if (offset < 0 || offset >= GameCount) {
        return std::nullopt;
    }
    return Games[static_cast<std::size_t>(offset)];
}

// A selectable element is drawn in this packed colour plus its item's number during an
// identification pass.
constexpr int IdentificationBase = 1000;

constexpr float BarFadeDim = 0.45f; // pointer over the cube, or a panel open
constexpr float BarFadeLit = 0.25f; // pointer over the control bar zone

// The values that tie the renderers to the input handling.
struct UiState {
    Screen screenState = Screen::Game;
    HotItem hotItem = HotItem::Nothing;
    bool pickMode = false;
    float barFade = BarFadeDim;
    // Lit as the hover item is: the button the keyboard highlight is on, and the button a hint
    // shows; -1 for none.
    int highlightButton = -1;
    int hintButton = -1;
};

// Whether the cube button is drawn lit: under the pointer, under the keyboard highlight or hinted.
constexpr bool isLitButton(const UiState& ui, int button) {
    return ui.hotItem == buttonItem(button) || ui.highlightButton == button ||
           ui.hintButton == button;
}

} // namespace plix
