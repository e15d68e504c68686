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

Colour record(SchemeRecord which, int game) {
    return deviceColour(
        SchemeTable[static_cast<std::size_t>(which)][static_cast<std::size_t>(game)]);
}

TEST(HelpPicture, EachGameHasItsOwnPictureInItsOwnColoursOnItsBackground) {
    std::vector<Picture> pictures;
    for (int game = 0; game < 4; ++game) {
        Picture picture = renderHelpPicture(game);
        ASSERT_EQ(picture.width, HelpPictureSide);
        ASSERT_EQ(picture.height, HelpPictureSide);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(121 * 121));
        const Colour background = record(SchemeRecord::Background, game);
        EXPECT_EQ(picture.at(0, 0), background) << game;
        EXPECT_EQ(picture.at(120, 120), background) << game;
        // The marks are drawn in the game's light ink, wide enough to keep solid pixels.
        EXPECT_GT(count(picture, record(SchemeRecord::InkLight, game)), 50) << game;
        for (int other = 0; other < 4; ++other) {
            if (other != game) {
                EXPECT_EQ(count(picture, record(SchemeRecord::InkLight, other)), 0) << game;
            }
        }
        for (const Picture& earlier : pictures) {
            EXPECT_NE(earlier.pixels, picture.pixels) << game;
        }
        pictures.push_back(std::move(picture));
    }
}

TEST(HelpPicture, NoGameOrNoSideGivesAnEmptyPicture) {
    for (const auto& [game, side] : {std::pair{-1, 121}, std::pair{4, 121}, std::pair{0, 0}}) {
        const Picture picture = renderHelpPicture(game, side);
        EXPECT_EQ(picture.width, 0);
        EXPECT_TRUE(picture.pixels.empty());
    }
}

} // namespace
} // namespace plix
