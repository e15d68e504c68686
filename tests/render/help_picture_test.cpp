// The help pictures: each game's own, whole in the help screen's picture box, in its own colours.
#include "render/colour_scheme.h"
#include "render/help_picture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace plix {
namespace {

// How many pixels of the picture are exactly this colour.
int count(const Picture& picture, Colour colour) {
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), colour));
}

Colour record(SchemeRecord which, Game game) {
    return deviceColour(SchemeTable[static_cast<std::size_t>(which)][index(game)]);
}

TEST(HelpPicture, EachGameHasItsOwnPictureInItsOwnColoursOnItsBackground) {
    std::vector<Picture> pictures;
    for (const Game game : Games) {
        Picture picture = renderHelpPicture(game);
        ASSERT_EQ(picture.width, HelpPictureSide);
        ASSERT_EQ(picture.height, HelpPictureSide);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(121 * 121));
        const Colour background = record(SchemeRecord::Background, game);
        EXPECT_EQ(picture.at(0, 0), background) << index(game);
        EXPECT_EQ(picture.at(120, 120), background) << index(game);
        // The marks are drawn in the game's light ink, wide enough to keep solid pixels.
        EXPECT_GT(count(picture, record(SchemeRecord::InkLight, game)), 50) << index(game);
        for (const Game other : Games) {
            if (other != game) {
                EXPECT_EQ(count(picture, record(SchemeRecord::InkLight, other)), 0) << index(game);
            }
        }
        for (const Picture& earlier : pictures) {
            EXPECT_NE(earlier.pixels, picture.pixels) << index(game);
        }
        pictures.push_back(std::move(picture));
    }
}

TEST(HelpPicture, NoSideGivesAnEmptyPicture) {
    const Picture picture = renderHelpPicture(Game::Alfa, 0);
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.pixels.empty());
}

} // namespace
} // namespace plix
