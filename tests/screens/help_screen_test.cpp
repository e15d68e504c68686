// The help screen: the two drawn lines, the rule texts and the picture each game shows, their
// colours taken from the live scheme at every draw, and closing that hides them all.
#include "panel_fixture.h"
#include "screens/help_screen.h"

#include <array>
#include <map>

namespace plix {
namespace {

// Gives each picture a colour of its own, so the one shown tells which file was asked for.
class NamedPictures final : public PictureLoader {
public:
    // The name is entered in the map before the shade is taken from its size, so the first file
    // asked for gets red 1 rather than 0, which would be black, and the second distinct file gets
    // red 2.
    std::optional<Picture> load(std::string_view name, std::string&) override {
        ++reads[std::string(name)];
        const auto shade = static_cast<int>(reads.size());
        return Picture{1, 1, {packColour(shade, 0, 0)}};
    }
    // Counts loads per requested path, so a test can tell a picture that was kept from one read
    // again.
    std::map<std::string, int> reads;
};

class HelpScreen : public test::PanelTest {
protected:
    // The base class is built before this class's members, so its constructor can take the
    // loader's address but must not call load through it.
    HelpScreen() : PanelTest(&pictures) {}

    // Names come out in the layer's own order, so comparing them with a list checks that order as
    // well as which controls show.
    std::vector<std::string> visibleControls() const {
        std::vector<std::string> names;
        for (const Control* control : controls.layer.controls()) {
            if (control->visible()) {
                names.emplace_back(control->name());
            }
        }
        return names;
    }

    NamedPictures pictures;
};

TEST_F(HelpScreen, EachGameShowsTheCommonRulesItsOwnSignRuleAndItsPicture) {
    using Names = std::vector<std::string>;
    // Indexed by index(game): Alfa at 0 has no fourth rule, while Beta, Gamma and Omega add
    // szabaly4, szabaly5 and szabaly6.
    const std::array<Names, 4> expected{{
        {"szabaly1", "szabaly2", "szabaly3", "ScrollBox1"},
        {"szabaly1", "szabaly2", "szabaly3", "szabaly4", "ScrollBox1"},
        {"szabaly1", "szabaly2", "szabaly3", "szabaly5", "ScrollBox1"},
        {"szabaly1", "szabaly2", "szabaly3", "szabaly6", "ScrollBox1"},
    }};
    // Alfa's help after Omega's, as the game selection may open them one after the other.
    for (const Game game : {Game::Omega, Game::Gamma, Game::Beta, Game::Alfa}) {
        // Set before context() is called, which passes the current value on to the screen; the
        // controls themselves are kept from one game to the next, so leftovers of the previous
        // game would show up in the list.
        helpGame = game;
        blendScheme(scheme, Game::Beta, game, 1.0f);
        drawHelpScreen(context(), false, true);
        EXPECT_EQ(visibleControls(), expected[index(game)]) << index(game);
        const Picture* shown = controls.rulesPicture.picture();
        ASSERT_NE(shown, nullptr);
        // Compares addresses: the box must show the very picture the store holds under that name,
        // pix/game3.bmp for Omega.
        EXPECT_EQ(shown, controls.pictures.find("pix/game" + std::to_string(index(game)) + ".bmp"));
        // Covers the hidden rule texts too, not just those of the game on show.
        for (const Memo& memo : controls.ruleTexts) {
            EXPECT_EQ(memo.textColour(), deviceColour(scheme.holeColour())) << index(game);
        }
    }
}

TEST_F(HelpScreen, TheQuestionAndTheGoalAreDrawnOnTheBackgroundInTheFaceColour) {
    drawHelpScreen(context(), false, true);
    ASSERT_GE(text.calls.size(), 2u) << "the question and the goal come first, then the keys";
    const Point places[] = {{81, 62}, {63, 351}};
    // The second literal is split after \xF3 because a hex escape takes every hex digit that
    // follows, and the d of "dva" is one.
    const char* texts[] = {"Mi t\xF6rt\xE9nik, ha megnyomsz egy gombot ?",
                           "C\xE9l, hogy csak egy gomb legyen benyom\xF3"
                           "dva !"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(text.calls[i].text, texts[i]);
        EXPECT_EQ(text.calls[i].x, places[i].x);
        EXPECT_EQ(text.calls[i].y, places[i].y);
        EXPECT_EQ(text.calls[i].sizePoints, 13);
        EXPECT_EQ(text.calls[i].colour, deviceColour(scheme.faceColour()));
        EXPECT_EQ(text.calls[i].cellFill, Black);
    }
    EXPECT_GE(host.presents, 1);
}

TEST_F(HelpScreen, TheRuleTextsFollowTheLiveColoursAtEveryDraw) {
    drawHelpScreen(context(), false, true);
    // Changes the scheme between two draws of the same controls; a colour set once at the first
    // draw would no longer match.
    blendScheme(scheme, Game::Beta, Game::Omega, 0.4f);
    drawHelpScreen(context(), false, true);
    EXPECT_EQ(controls.ruleTexts[0].textColour(), deviceColour(scheme.holeColour()));
    EXPECT_EQ(controls.ruleTexts[3].textColour(), deviceColour(scheme.holeColour()));
}

TEST_F(HelpScreen, ClosingHidesEveryHelpControlAndPresentsNothing) {
    drawHelpScreen(context(), false, true);
    const int presents = host.presents;
    // Wipes what the opening draw left, so black in the middle afterwards can only come from the
    // closing draw.
    canvas.fill(test::Untouched);
    drawHelpScreen(context(), true, true);
    EXPECT_TRUE(visibleControls().empty());
    EXPECT_EQ(host.presents, presents);
    EXPECT_EQ(canvas.pixel(216, 216), Black) << "the panel is cleared";
    EXPECT_EQ(canvas.pixel(34, 34), test::Untouched);
}

TEST_F(HelpScreen, EveryTickShowsTheSamePictureReadOnce) {
    for (int tick = 0; tick < 10; ++tick) {
        drawHelpScreen(context(), false, true);
    }
    // Comparing the whole map also fails if any other file was read during the ten draws.
    EXPECT_EQ(pictures.reads, (std::map<std::string, int>{{"pix/game1.bmp", 1}}));
}

TEST_F(HelpScreen, OnlyTheCloseCellClosesIt) {
    struct Case {
        Point at;
        bool closes;
    };
    // The middle of the cell, its top-left and bottom-right pixels, then one pixel too far left
    // and the panel's middle.
    for (const Case test : {Case{{388, 45}, true}, Case{{379, 36}, true}, Case{{397, 54}, true},
                            Case{{378, 45}, false}, Case{{216, 216}, false}}) {
        test::RecordingActions actions;
        pressHelpScreen(context(), actions, test.at.x, test.at.y);
        EXPECT_EQ(actions.calls.size(), test.closes ? 1u : 0u) << test.at.x << "," << test.at.y;
    }
}

} // namespace
} // namespace plix
