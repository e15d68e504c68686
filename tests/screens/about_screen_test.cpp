// The about panel: every line of ours stands centred on the window's middle inside the frame, in
// each language, as the real text engine measures it.
#include "panel_fixture.h"
#include "platform/text/text_engine.h"
#include "screens/about_screen.h"

#include <cmath>

namespace plix {
namespace {

// Remembers where each text is drawn and how wide the real engine makes it.
class MeasuringText final : public TextDrawer {
public:
    explicit MeasuringText(TextEngine& engine) : engine_(engine) {}

    struct Call {
        std::string text;
        int left;
        int width;
    };

    int drawText(Canvas&, int x, int, std::string_view text, const Font& font,
                 const Colour*) override {
        const int width = measure(text, font).width;
        calls.push_back({std::string(text), x, width});
        return width;
    }
    TextExtent measure(std::string_view text, const Font& font) override {
        return engine_.measure(text, font);
    }

    std::vector<Call> calls;

private:
    TextEngine& engine_;
};

constexpr double WindowMiddle = 216.0;
constexpr int PanelInnerLeft = 126; // the ring's inner edges at inset 6
constexpr int PanelInnerRight = 306;

class AboutScreen : public test::ChromeTest {
protected:
    AboutScreen() {
        std::string error;
        engine = TextEngine::create(error);
        EXPECT_NE(engine, nullptr) << error;
    }

    std::vector<MeasuringText::Call> drawnTexts(Language language, bool soundOn = true) {
        MeasuringText measuring(*engine);
        canvas.setTextDrawer(&measuring);
        FormControls controls(&measuring, nullptr);
        test::CountingHost host;
        ui.screenState = Screen::About;
        const HighScoreTable scores;
        PanelContext ctx{canvas, scheme,     ui,         6.0f,     host, controls,
                         scores, Game::Beta, Game::Beta, language, {}};
        ctx.soundOn = soundOn;
        drawAboutScreen(ctx, false, true);
        canvas.setTextDrawer(&text);
        return measuring.calls;
    }

    // Presses the middle of each choice's text as drawn, and the gaps beside the languages.
    std::vector<std::string> pressEachChoice(Language language) {
        const auto calls = drawnTexts(language);
        test::RecordingActions actions;
        FormControls controls(engine.get(), nullptr);
        test::CountingHost host;
        const HighScoreTable scores;
        const PanelContext ctx{canvas, scheme,     ui,         6.0f,     host, controls,
                               scores, Game::Beta, Game::Beta, language, {}};
        constexpr int ChoiceMiddleY = 149 + 131 + 9;
        for (std::size_t i = FirstChoice; i < calls.size(); ++i) {
            pressAboutScreen(ctx, actions, calls[i].left + calls[i].width / 2, ChoiceMiddleY);
        }
        for (const int gap : {169, 201, 233}) {
            pressAboutScreen(ctx, actions, gap, ChoiceMiddleY);
        }
        return actions.calls;
    }

    static constexpr std::size_t FirstChoice = 8; // the row of choices follows the eight lines
    std::unique_ptr<TextEngine> engine;
};

TEST_F(AboutScreen, EveryLineOfOursStandsCentredInsideTheFrameInEachLanguage) {
    ASSERT_NE(engine, nullptr);
    for (const Language language : Languages) {
        const auto calls = drawnTexts(language);
        ASSERT_EQ(calls.size(), 12u);
        EXPECT_EQ(calls[2].text, languageText(TextItem::Copyright, language));
        for (std::size_t i = 0; i < FirstChoice; ++i) {
            const auto& call = calls[i];
            EXPECT_GT(call.left, PanelInnerLeft) << call.text;
            EXPECT_LT(call.left + call.width, PanelInnerRight) << call.text;
            // The name, the version and the licence label keep their fixed places.
            if (i == 0 || i == 1 || i == 4) {
                continue;
            }
            const double middle = call.left + call.width / 2.0;
            EXPECT_LE(std::abs(middle - WindowMiddle), 1.5)
                << call.text << " in " << index(language);
        }
    }
}

TEST_F(AboutScreen, TheRowOfChoicesStandsInsideTheFrameAndEachPressTakesItsChoice) {
    ASSERT_NE(engine, nullptr);
    for (const Language language : Languages) {
        for (const bool soundOn : {true, false}) {
            const auto calls = drawnTexts(language, soundOn);
            ASSERT_EQ(calls.size(), FirstChoice + 4);
            for (std::size_t i = FirstChoice; i < calls.size(); ++i) {
                EXPECT_GT(calls[i].left, PanelInnerLeft) << calls[i].text;
                EXPECT_LT(calls[i].left + calls[i].width, PanelInnerRight) << calls[i].text;
                if (i > FirstChoice) {
                    EXPECT_GT(calls[i].left, calls[i - 1].left + calls[i - 1].width)
                        << calls[i].text << " stands clear of the choice before it";
                }
            }
        }
        // A press between two choices takes neither.
        EXPECT_EQ(pressEachChoice(language),
                  (std::vector<std::string>{"language 0", "language 1", "language 2", "sound"}));
    }
}

} // namespace
} // namespace plix
