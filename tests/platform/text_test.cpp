/*
 * Exercises the text engine against real fonts and an in-memory canvas, then inspects the pixels
 * it left. Most tests build an engine, flood a canvas with the paper colour, draw code page 1250
 * text and compare the box of changed pixels with what the engine measured. Others check the byte
 * mapping, the point-to-pixel rounding, the reuse of glyph images and the error given when the
 * font is absent. The tests that look for ink depend on the canvas being filled first, because
 * every pixel unlike the background counts as ink.
 */
#include "platform/drawing/canvas.h"
#include "platform/text/cp1250.h"
#include "platform/text/text_engine.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace plix {
namespace {

// The three colours must stay different from one another: the tests tell background, glyph and
// cell fill apart by exact comparison.
constexpr Colour Paper = packColour(10, 20, 30);
constexpr Colour Ink = packColour(250, 240, 200);
constexpr Colour CellColour = packColour(0, 90, 0);

// Uses EXPECT because gtest's ASSERT macros only work in functions returning void. A failed
// creation therefore still returns null, and each caller has to stop itself with ASSERT_NE before
// using the engine.
std::unique_ptr<TextEngine> makeEngine() {
    std::string error;
    auto engine = TextEngine::create(error);
    EXPECT_NE(engine, nullptr) << error;
    return engine;
}

Font garamond(int sizePoints) {
    return Font{"Garamond", sizePoints, Ink};
}

// The smallest rectangle holding every pixel that differs from the background.
std::optional<Rect> inkBounds(const Canvas& canvas, Colour background) {
    // Stays empty when no pixel differs, so callers can tell "nothing drawn" from a small box.
    std::optional<Rect> bounds;
    for (int y = 0; y < Canvas::Height; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            if (canvas.pixel(x, y) == background) {
                continue;
            }
            if (!bounds) {
                // The right and bottom edges are exclusive: a single changed pixel at (3, 4) gives
                // {3, 4, 4, 5}, which makes right minus left the width in pixels.
                bounds = Rect{x, y, x + 1, y + 1};
            }
            bounds->left = std::min(bounds->left, x);
            bounds->top = std::min(bounds->top, y);
            bounds->right = std::max(bounds->right, x + 1);
            bounds->bottom = std::max(bounds->bottom, y + 1);
        }
    }
    return bounds;
}

TEST(Cp1250, MapsTheHungarianAndCentralEuropeanLetters) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    // Bytes 0x81 and 0x98 have no character in the code page and must come back as 0.
    constexpr Case cases[] = {
        {'A', U'A'},       {0xE9, U'\u00E9'}, {0xF5, U'\u0151'}, {0xFB, U'\u0171'},
        {0xD5, U'\u0150'}, {0xDB, U'\u0170'}, {0x8A, U'\u0160'}, {0x80, U'\u20AC'},
        {0xA0, U'\u00A0'}, {0xFF, U'\u02D9'}, {0x81, 0},         {0x98, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1250ToUnicode(c.byte), c.unicode) << "byte " << int{c.byte};
    }
}

TEST(TextEngine, GaramondResolvesToTheRegularEbGaramond12Face) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    const FaceInfo face = engine->faceFor("Garamond");
    EXPECT_EQ(face.family, "EB Garamond");
    EXPECT_NE(face.style.find("Regular"), std::string::npos) << face.style;
    EXPECT_EQ(std::filesystem::path(face.file).filename(), "EBGaramond12-Regular.otf");
}

TEST(TextEngine, UnknownFontNamesStillDraw) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    // An unknown name still has to resolve to some font file, which is what lets the drawing below
    // leave ink.
    EXPECT_FALSE(engine->faceFor("No Such Font At All").file.empty());
    Canvas canvas;
    canvas.fill(Paper);
    const Font font{"No Such Font At All", 15, Ink};
    EXPECT_GT(engine->drawText(canvas, 10, 10, "Abc", font, nullptr), 0);
    EXPECT_TRUE(inkBounds(canvas, Paper).has_value());
}

TEST(TextEngine, PointsArePixelsAt96PerInch) {
    struct Case {
        int points;
        int pixels;
    };
    // The rule is points * 96 / 72, rounded to nearest: 13 points give 17.33 and so 17, while 5
    // points give 6.67 and so 7, where truncation would give 6. Zero and negative sizes give 0.
    constexpr Case cases[] = {{15, 20}, {13, 17}, {12, 16}, {10, 13},
                              {7, 9},   {5, 7},   {0, 0},   {-3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextEngine::pixelsPerEm(c.points), c.pixels) << c.points << " points";
    }
}

TEST(TextEngine, CellHeightFollowsTheEmSize) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    // At 20 pixels of em, EB Garamond's Windows ascent and descent (910 and 324 of 1000 units)
    // round to 18 + 6 rows; its typographic metrics would give a 20-row cell.
    const TextExtent at15 = engine->measure("Eredm\xE9nylista", garamond(15));
    EXPECT_EQ(at15.height, 24);
    const TextExtent at30 = engine->measure("Eredm\xE9nylista", garamond(30));
    // Ascent and descent are rounded separately, so doubling the size need not double the height
    // exactly: at 40 pixels, 36.4 and 12.96 round to 36 + 13 = 49 rows, not 48.
    EXPECT_NEAR(at30.height, 2 * at15.height, 2);
    EXPECT_NEAR(at30.width, 2 * at15.width, at15.width / 10 + 2);
}

TEST(TextEngine, FilledCellCoversExactlyAscentPlusDescentRows) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    for (const char* text : {"Eredm\xE9nylista", "V\xE9ge ?", "Hg\xF5\xFB", "01:05"}) {
        Canvas canvas;
        canvas.fill(Paper);
        const TextExtent extent = engine->measure(text, garamond(15));
        // The returned width must equal the measured one, since callers may lay text out from
        // either.
        const int width = engine->drawText(canvas, 100, 50, text, garamond(15), &CellColour);
        EXPECT_EQ(width, extent.width) << text;
        // The fill differs from the paper everywhere, so the box of changed pixels is the cell
        // itself, starting exactly at the position passed in.
        EXPECT_EQ(inkBounds(canvas, Paper), (Rect{100, 50, 100 + width, 50 + extent.height}))
            << text;
        // The glyphs are drawn over the fill in the font colour.
        bool sawInk = false;
        for (int y = 50; y < 50 + extent.height; ++y) {
            for (int x = 100; x < 100 + width; ++x) {
                // Only a pixel of the pure font colour counts. Pixels blended with the fill at a
                // glyph's edge do not match.
                sawInk = sawInk || canvas.pixel(x, y) == Ink;
            }
        }
        EXPECT_TRUE(sawInk) << text;
    }
}

// Without a fill, the changed pixels are glyph ink alone, so this shows that accents on capitals
// and descenders stay within the measured cell and nothing spills left of the start.
TEST(TextEngine, UnfilledTextInksOnlyInsideItsCell) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    for (const char* text :
         {"Eredm\xE9nylista", "V\xE9ge ?", "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p"}) {
        Canvas canvas;
        canvas.fill(Paper);
        const TextExtent extent = engine->measure(text, garamond(15));
        engine->drawText(canvas, 200, 300, text, garamond(15), nullptr);
        const auto ink = inkBounds(canvas, Paper);
        // Must be an ASSERT: the lines below dereference the optional.
        ASSERT_TRUE(ink.has_value()) << text;
        EXPECT_GE(ink->left, 200) << text;
        EXPECT_GE(ink->top, 300) << text;
        EXPECT_LE(ink->right, 200 + extent.width) << text;
        EXPECT_LE(ink->bottom, 300 + extent.height) << text;
    }
}

TEST(TextEngine, AccentsAddInkAboveTheLetter) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    struct Case {
        const char* plain;
        const char* accented;
    };
    constexpr Case cases[] = {{"e", "\xE9"}, {"o", "\xF5"}, {"u", "\xFB"}, {"O", "\xD5"}};
    for (const Case& c : cases) {
        // Each form gets its own canvas at the same position, so the two boxes can be compared row
        // by row.
        Canvas plain;
        plain.fill(Paper);
        engine->drawText(plain, 40, 40, c.plain, garamond(15), nullptr);
        Canvas accented;
        accented.fill(Paper);
        engine->drawText(accented, 40, 40, c.accented, garamond(15), nullptr);
        const auto letter = inkBounds(plain, Paper);
        const auto withAccent = inkBounds(accented, Paper);
        ASSERT_TRUE(letter && withAccent) << c.accented;
        // Rows count downwards, so the accent must reach at least two rows higher: with the
        // letter's top at 50, the accented top may be 48 but not 49. The equal bottom then shows
        // that the base letter did not move.
        EXPECT_LT(withAccent->top, letter->top - 1) << c.accented;
        EXPECT_EQ(withAccent->bottom, letter->bottom) << c.accented;
    }
}

TEST(TextEngine, DigitsStandOnTheBaselineAtCapHeightWithOneWidth) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    std::optional<Rect> first;
    // Iterating a std::string rather than the literal keeps the terminating zero out of the loop.
    // The range-for keeps the temporary alive.
    for (const char digit : std::string("0123456789")) {
        Canvas canvas;
        canvas.fill(Paper);
        engine->drawText(canvas, 40, 40, std::string(1, digit), garamond(15), nullptr);
        const auto ink = inkBounds(canvas, Paper);
        ASSERT_TRUE(ink) << digit;
        // The digit 0 comes first and becomes the reference for the other nine.
        if (!first) {
            first = ink;
        }
        // Old-style figures would rise only to the x-height (0, 1, 2) or hang below it (3 ... 9).
        EXPECT_NEAR(ink->top, first->top, 1) << digit;
        EXPECT_NEAR(ink->bottom, first->bottom, 1) << digit;
        EXPECT_EQ(engine->measure(std::string(1, digit), garamond(15)).width,
                  engine->measure("0", garamond(15)).width)
            << digit;
    }
}

TEST(TextEngine, RedrawingTheSameTextRasterisesNothing) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    Canvas first;
    first.fill(Paper);
    engine->drawText(first, 500, 20, "01:05", garamond(15), nullptr);
    // Four distinct characters.
    EXPECT_EQ(engine->glyphsRasterised(), 4);

    Canvas second;
    second.fill(Paper);
    engine->drawText(second, 500, 20, "01:05", garamond(15), nullptr);
    // "05:10" is made of the same four characters in another order, so the count has to stay at 4.
    engine->drawText(second, 500, 20, "05:10", garamond(15), nullptr);
    EXPECT_EQ(engine->glyphsRasterised(), 4);

    Canvas again;
    again.fill(Paper);
    engine->drawText(again, 500, 20, "01:05", garamond(15), nullptr);
    for (int y = 0; y < Canvas::Height; ++y) {
        for (int x = 0; x < Canvas::Width; ++x) {
            // Text drawn from the stored glyph images must match, pixel for pixel, the text drawn
            // when they were first made. ASSERT stops at the first difference instead of reporting
            // thousands.
            ASSERT_EQ(again.pixel(x, y), first.pixel(x, y)) << x << "," << y;
        }
    }
    // Another size is another set of glyph images.
    engine->drawText(again, 500, 60, "01:05", garamond(12), nullptr);
    // The four characters at 12 points add four images to the four at 15 points.
    EXPECT_EQ(engine->glyphsRasterised(), 8);
}

TEST(TextEngine, UnrenderableCharactersDrawNothing) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    Canvas canvas;
    canvas.fill(Paper);
    // 0x81 and 0x98 are undefined in the code page; the control characters have no glyphs.
    EXPECT_EQ(engine->drawText(canvas, 10, 10, "\x81\x98\x01\x1F", garamond(15), nullptr), 0);
    EXPECT_FALSE(inkBounds(canvas, Paper).has_value());
    // The literal is split because a hex escape takes every hex digit that follows: "\x81B" would
    // be read as one oversized escape. Equal widths show that the undefined byte adds no advance
    // between its neighbours.
    EXPECT_EQ(engine
                  ->measure("A\x81"
                            "B",
                            garamond(15))
                  .width,
              engine->measure("AB", garamond(15)).width);
}

// Most calls here have no expectation on their result; the test passes by getting through them.
// Positions near INT_MAX and INT_MIN matter because adding a glyph offset or a width to them can
// overflow an int.
TEST(TextEngine, AnyPositionAndByteIsSafe) {
    auto engine = makeEngine();
    ASSERT_NE(engine, nullptr);
    std::string everyByte;
    // The counter is an int because an unsigned char would wrap at 255 and never end the loop. The
    // string is built byte by byte so that it can hold the zero byte as well.
    for (int byte = 0; byte < 256; ++byte) {
        everyByte.push_back(static_cast<char>(byte));
    }
    Canvas canvas;
    constexpr int positions[][2] = {{0, 0},       {-40, -10},   {1000, 750},  {INT_MAX, INT_MAX},
                                    {INT_MIN, 5}, {5, INT_MIN}, {-1000, 300}, {1020, -15}};
    for (const auto& at : positions) {
        engine->drawText(canvas, at[0], at[1], everyByte, garamond(15), &CellColour);
        engine->drawText(canvas, at[0], at[1], everyByte, garamond(40), nullptr);
    }
    // A size of zero draws nothing and returns 0 even with a fill colour. INT_MAX points must
    // still give a positive width, although multiplying that size by 96 does not fit an int.
    EXPECT_EQ(engine->drawText(canvas, 0, 0, "abc", garamond(0), &CellColour), 0);
    EXPECT_GT(engine->drawText(canvas, 0, 0, "abc", garamond(INT_MAX), nullptr), 0);
}

TEST(TextEngine, MissingGaramondIsReportedWithThePackageToInstall) {
    // A fontconfig setup that knows no font directories at all.
    const auto config = std::filesystem::temp_directory_path() / "plix-text-test-empty-fonts.conf";
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before fontconfig is asked to read it.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::optional<std::string> saved =
        previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("FONTCONFIG_FILE", config.c_str(), 1);

    std::string error;
    auto engine = TextEngine::create(error);

    // The environment belongs to the whole process, so it is put back before the expectations and
    // later tests find the real fonts again.
    if (saved) {
        setenv("FONTCONFIG_FILE", saved->c_str(), 1);
    } else {
        unsetenv("FONTCONFIG_FILE");
    }
    std::filesystem::remove(config);
    EXPECT_EQ(engine, nullptr);
    EXPECT_NE(error.find("fonts-ebgaramond"), std::string::npos) << error;
}

} // namespace
} // namespace plix
