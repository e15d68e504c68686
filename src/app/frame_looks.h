#pragma once

#include "engine/camera.h"
#include "platform/controls/controls.h"
#include "platform/host/host.h"
#include "puzzle/puzzle.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"

#include <array>
#include <cstdint>

namespace plix {

// What a hover tick reads. A tick that leaves all of it as it found it has settled: the next tick
// that finds the same would draw the same picture again, so it is skipped. The clock is not among
// them: a skipped tick still brings the clock up to date, as a full one would.
struct TickInputs {
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    bool ctrlHeld = false;
    bool rightDragging = false;
    HotItem hotItem = HotItem::Nothing;
    int highlightButton = -1;
    int hintButton = -1;
    float barFade = 0.0f;
    Screen screenState = Screen::Game;
    Game helpGame = Game::Alfa;
    Game currentGame = Game::Alfa;
    Cursor cursor = Cursor::Arrow;
    std::array<std::uint8_t, ButtonCount> buttonState{};
    std::array<float, ButtonCount> buttonHeight{};
    Camera camera;
    ColourScheme scheme;
    std::uint32_t visibleControls = 0;
    const Control* focus = nullptr;
    unsigned controlsRevision = 0;

    friend bool operator==(const TickInputs& a, const TickInputs& b);
};

// What the control bar's picture depends on.
struct BarLook {
    Screen screenState = Screen::Game;
    HotItem hotItem = HotItem::Nothing;
    float barFade = 0.0f;
    bool newGamePressed = false;
    ColourScheme scheme;

    friend bool operator==(const BarLook& a, const BarLook& b);
};

// What the composed game frame's picture depends on.
struct FrameLook {
    Camera camera;
    std::array<float, ButtonCount> buttonHeight{};
    std::array<std::uint8_t, ButtonCount> buttonState{};
    std::array<std::uint8_t, ButtonCount> signOfButton{};
    Game currentGame = Game::Alfa;
    int hotButton = -1; // the button under the pointer, or -1
    int highlightButton = -1;
    int hintButton = -1;
    ColourScheme scheme;

    friend bool operator==(const FrameLook& a, const FrameLook& b);
};

// What the game frame's pixels around the cube depend on: the background, the game's name and
// the deal's code above the cube and the clock's ink.
struct BackdropLook {
    Game currentGame = Game::Alfa;
    std::uint32_t dealStart = 0;
    bool gameScreen = false;
    float barFade = 0.0f;
    ColourScheme scheme;

    friend bool operator==(const BackdropLook& a, const BackdropLook& b);
};

} // namespace plix
