#pragma once

#include "platform/drawing/canvas.h"
#include "puzzle/puzzle.h"
#include "render/colour_scheme.h"
#include "render/ui_state.h"
#include "screens/frame.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plix::test {

// A colour no chrome piece is drawn in, so an unpainted pixel is told from a painted one.
constexpr Colour Untouched = packColour(1, 2, 3);

// Remembers every text drawn instead of rasterising it.
class RecordingText final : public TextDrawer {
public:
    struct Call {
        int x;
        int y;
        std::string text;
        int sizePoints;
        Colour colour;
        std::optional<Colour> cellFill;
    };

    int drawText(Canvas&, int x, int y, std::string_view text, const Font& font,
                 const Colour* cellFill) override {
        calls.push_back({x, y, std::string(text), font.sizePoints, font.colour,
                         cellFill ? std::optional<Colour>(*cellFill) : std::nullopt});
        return 0;
    }
    TextExtent measure(std::string_view, const Font&) override { return {}; }

    std::vector<Call> calls;
};

// The chrome in "Alfa" colours on a canvas of Untouched pixels. Alfa's records used below:
// face (95, 146, 170), button (176, 220, 240), hover (220, 240, 238), dark ink (96, 45, 21),
// light ink (183, 132, 108), background black.
class ChromeTest : public ::testing::Test {
protected:
    ChromeTest() {
        blendScheme(scheme, Game::Alfa, Game::Alfa, 0.0f);
        canvas.fill(Untouched);
        canvas.setTextDrawer(&text);
    }

    ChromeContext context() { return {canvas, scheme, ui, 6.0f}; }

    Canvas canvas;
    ColourScheme scheme;
    UiState ui;
    RecordingText text;
};

} // namespace plix::test
