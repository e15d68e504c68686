// The language and the sound chosen in the game: the about panel's row of choices and the M key,
// applied at once and handed to the front end to keep.
#include "game_fixture.h"
#include "screens/help_texts.h"

#include <vector>

namespace plix {
namespace {

constexpr Point AboutCell{8, 424};
constexpr int ChoiceRowY = 289;
constexpr Point German{218, ChoiceRowY};
constexpr Point English{186, ChoiceRowY};
constexpr Point SoundSwitch{269, ChoiceRowY};
constexpr int MuteKey = 'M';

class Choices : public testing::GameFixture {
protected:
    // The game started again with every choice it hands on recorded.
    Choices() {
        AppSettings settings;
        settings.scoreFile = folder.path() / ScoreFileName;
        settings.keepChoice = [this](const PlayerChoice& choice) { kept.push_back(choice); };
        app = std::make_unique<App>(host, text.get(), settings, &pictures);
        host.attach(*app);
        app->activate();
        app->repaint();
        finishAnimation(*app);
    }

    void pressKey(int key) {
        app->keyDown(key, {});
        app->keyUp(key, {});
    }

    // The band above the cube, between the top corners, as the window shows it.
    std::vector<Colour> bandPixels() const {
        std::vector<Colour> pixels;
        for (int y = 19; y < 45; ++y) {
            for (int x = 108; x < 325; ++x) {
                pixels.push_back(host.window().pixel(x, y));
            }
        }
        return pixels;
    }

    std::vector<PlayerChoice> kept;
};

TEST_F(Choices, TheAboutPanelsChoicesTakeEffectAtOnceAndAreHandedOnToBeKept) {
    click(AboutCell.x, AboutCell.y);
    ASSERT_EQ(app->ui().screenState, Screen::About);
    click(German.x, German.y);
    EXPECT_EQ(app->ui().screenState, Screen::About) << "a choice closes nothing";
    EXPECT_NE(app->stateJson().find("\"language\":2"), std::string::npos);
    const auto germanRules = RuleTexts[0].lines(Language::German);
    EXPECT_EQ(app->controls().ruleTexts[0].lines(),
              std::vector<std::string>(germanRules.begin(), germanRules.end()));
    EXPECT_EQ(app->controls().creditLabels[0].caption(), "Idee und Programm:");
    click(SoundSwitch.x, SoundSwitch.y);
    click(English.x, English.y);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].language, Language::German);
    EXPECT_TRUE(kept[0].soundOn);
    EXPECT_FALSE(kept[1].soundOn);
    EXPECT_EQ(kept[2].language, Language::English);
    EXPECT_FALSE(kept[2].soundOn);
}

TEST_F(Choices, MSwitchesTheSoundAnywhereButInTheNameBoxAndAWinWithoutItIsSilent) {
    const std::vector<Colour> band = bandPixels();
    pressKey(MuteKey);
    EXPECT_FALSE(app->playerChoice().soundOn);
    EXPECT_FALSE(app->playerChoice().language) << "no language was chosen";
    EXPECT_NE(app->stateJson().find("\"sound\":0"), std::string::npos);
    // The note over the cube says so, and gives the game's name back after a while.
    EXPECT_NE(bandPixels(), band);
    host.waitMilliseconds(4000);
    EXPECT_EQ(bandPixels(), band);
    click(AboutCell.x, AboutCell.y);
    pressKey(MuteKey);
    EXPECT_TRUE(app->playerChoice().soundOn) << "on a panel too";
    app->keyDown(vk::Escape, {});
    pressKey(MuteKey);
    ASSERT_FALSE(app->playerChoice().soundOn);
    EXPECT_EQ(kept.size(), 3u);

    const int button = arrangeWinningPress();
    ASSERT_GE(button, 0);
    const Point at = buttonPixel(button);
    click(at.x, at.y);
    ASSERT_EQ(app->ui().screenState, Screen::Win);
    EXPECT_EQ(host.soundsPlayed(), 0);
    // In the name box M is a letter.
    app->keyDown(MuteKey, {});
    app->textInput("m");
    app->keyUp(MuteKey, {});
    EXPECT_FALSE(app->playerChoice().soundOn);
    EXPECT_EQ(app->controls().nameBox.text().back(), 'm');
}

} // namespace
} // namespace plix
