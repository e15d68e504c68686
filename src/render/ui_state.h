#pragma once

namespace plix {

// Screens, numbered as the screen state holds them.
namespace screen {
constexpr int Game = 0;
constexpr int About = 1;
constexpr int Quit = 2;
constexpr int GameSelection = 3;
constexpr int HighScores = 4;
constexpr int Help = 5;
constexpr int Welcome = 6; // opens once, on the first start in a folder
constexpr int Credits = 10;
constexpr int Win = 16;
} // namespace screen

// Hover item ids: 0 ... 23 are cube buttons.
namespace hot {
constexpr int CloseBox = 24;
constexpr int NewGameCorner = 25;
constexpr int GamesCorner = 26;
constexpr int ScoresCorner = 27; // the yes triangle on the quit screen
constexpr int HelpCorner = 28;   // the no triangle on the quit screen
constexpr int AboutBox = 29;
constexpr int GameTile = 30; // 30 ... 33
constexpr int ScoreListButton = 40;
constexpr int ShareItem = 41;        // the win panel's share line of the day's deal
constexpr int GameHelpTile = 50;     // 50 ... 53
constexpr int DifficultyChoice = 60; // 60 easy, 61 normal, 62 hard
constexpr int DailyTile = 70;        // 70 ... 73
constexpr int Nothing = 99;
} // namespace hot

// A selectable element is drawn in this packed colour plus its id during an identification pass.
constexpr int IdentificationBase = 1000;

constexpr float BarFadeDim = 0.45f; // pointer over the cube, or a panel open
constexpr float BarFadeLit = 0.25f; // pointer over the control bar zone

// The values that tie the renderers to the input handling.
struct UiState {
    int screenState = screen::Game;
    int hotItem = hot::Nothing;
    bool pickMode = false;
    float barFade = BarFadeDim;
    // Lit as the hover item is: the button the keyboard highlight is on, and the button a hint
    // shows; -1 for none.
    int highlightButton = -1;
    int hintButton = -1;
};

// Whether the cube button is drawn lit: under the pointer, under the keyboard highlight or hinted.
constexpr bool isLitButton(const UiState& ui, int button) {
    return ui.hotItem == button || ui.highlightButton == button || ui.hintButton == button;
}

} // namespace plix
