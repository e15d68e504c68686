/*
 * Runs argument lists through parseCommandLine and compares the CommandLine it fills, or the error
 * text when it returns false. Calls without a fourth argument read --lang as the desktop does;
 * LanguageValue::LocaleName selects the page's reading. The last test hands the parsed options on
 * to withOptions, which lays them over kept settings and returns the result.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace plix {
namespace {

// The desktop and the page parse their options alike; only --lang reads its value differently.
TEST(CommandLine, ThePageAndTheDesktopShareOneParser) {
    CommandLine desktop;
    std::string error;
    ASSERT_TRUE(parseCommandLine(
        {"--lang", "de", "--script", "s.txt", "--now", "2026-03-01T10:00:00"}, desktop, error))
        << error;
    EXPECT_EQ(desktop.language, Language::German);
    EXPECT_FALSE(desktop.localeName);

    CommandLine page;
    ASSERT_TRUE(
        parseCommandLine({"--lang", "de-AT", "--script", "s.txt", "--now", "2026-03-01T10:00:00"},
                         page, error, LanguageValue::LocaleName))
        << error;
    EXPECT_EQ(page.localeName, "de-AT");
    EXPECT_FALSE(page.language);
    EXPECT_EQ(page.scriptPath, desktop.scriptPath);
    ASSERT_TRUE(page.now && desktop.now);
    EXPECT_EQ(page.now->calendarSeconds, desktop.now->calendarSeconds);

    CommandLine noLanguage;
    ASSERT_TRUE(parseCommandLine({"--lang", ""}, noLanguage, error, LanguageValue::LocaleName));
    // An unset localeName would not equal the empty string, so this tells an empty value, which is
    // accepted as given, from a missing --lang.
    EXPECT_EQ(noLanguage.localeName, "") << "the browser named no language";

    // A code is read by the game, which tells a wrong one where the player looks and plays on.
    CommandLine codes;
    ASSERT_TRUE(parseCommandLine({"--deal", "not a code", "--keep-game"}, codes, error)) << error;
    EXPECT_EQ(codes.dealCode, "not a code");
    EXPECT_TRUE(codes.keepGame);
}

TEST(CommandLine, ThePagesMistakesAreTheDesktopsMistakes) {
    // February 30 is well formed but in no calendar, and the 1969 date is real but out of range,
    // so each gets its own message. A repeated option fails even where either value alone would
    // do.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--lang", "de", "--now", "2026-02-30T10:00:00"}, "--now needs a local date"},
        {{"--lang", "de", "--now", "1969-12-31T10:00:00"}, "--now needs a date in 1971"},
        {{"--script", "a.txt", "--script", "b.txt"}, "--script given twice"},
        {{"--lang"}, "--lang needs a locale name"},
        {{"--deal"}, "--deal needs a deal's code"},
        {{"--deal", "B-7KQ2-MX", "--deal", "A-2222-22"}, "--deal given twice"},
    };
    for (const auto& test : cases) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(parseCommandLine(test.arguments, options, error, LanguageValue::LocaleName));
        EXPECT_NE(error.find(test.message), std::string::npos) << error;
    }
}

// The options of this start win over what the last one kept, and only where they are given.
TEST(CommandLine, OptionsWinOverTheKeptSettings) {
    PlayerSettings kept;
    kept.window = WindowPlacement{0, 1000, 700, 40, 50, true, true};
    kept.language = "de";
    kept.soundOn = false;
    // --scale replaces more than the scale: from {0, 1000, 700, 40, 50, true, true} a 3 gives {3,
    // 0, 0, 40, 50, false, false}, so only the 40 and 50 stay. --lang leaves the whole placement
    // alone.
    const struct {
        std::vector<std::string> arguments;
        PlayerSettings wanted;
    } cases[] = {
        {{}, kept},
        {{"--scale", "3"}, {WindowPlacement{3, 0, 0, 40, 50, false, false}, "de", false}},
        {{"--lang", "hu"}, {kept.window, "hu", false}},
        {{"--lang", "en", "--scale", "1"},
         {WindowPlacement{1, 0, 0, 40, 50, false, false}, "en", false}},
    };
    for (const auto& test : cases) {
        CommandLine options;
        std::string error;
        ASSERT_TRUE(parseCommandLine(test.arguments, options, error)) << error;
        EXPECT_EQ(withOptions(kept, options), test.wanted) << test.arguments.size();
    }
}

} // namespace
} // namespace plix
