/*
 * Compares text drawn from a stored glyph table with text drawn by the TextEngine the table was
 * made from. The glyphs go the whole way: the engine renders them, encodeGlyphTable packs them
 * into bytes, GlyphTable::parse reads those back, and GlyphTableText draws from the result. Its
 * messages go to a string stream, so a test can tell whether a size had to be replaced. The last
 * test damages the encoded bytes in several ways and expects a particular reason for each.
 */
#include "platform/drawing/canvas.h"
#include "platform/text/glyph_table.h"
#include "platform/text/text_engine.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace plix {
namespace {

constexpr Colour Paper = packColour(30, 60, 90);
constexpr Colour Ink = packColour(250, 240, 200);
constexpr Colour CellColour = packColour(0, 90, 0);

Font points(int size) {
    Font font;
    font.sizePoints = size;
    font.colour = Ink;
    return font;
}

// Points are set to 0 so that the pixel size alone decides how large the text is.
Font pixels(int size) {
    Font font = points(0);
    font.sizePixels = size;
    return font;
}

// A table of the engine's glyphs at the given sizes, as the build's generator writes it.
std::vector<std::uint8_t> tableBytes(TextEngine& engine, std::initializer_list<int> pixelSizes) {
    std::vector<GlyphSize> sizes;
    for (int size : pixelSizes) {
        const Font font = pixels(size);
        const auto cell = engine.cellMetrics(font);
        EXPECT_TRUE(cell.has_value());
        // The reference is used only within this round, because adding the next size may move the
        // vector's elements.
        GlyphSize& held = sizes.emplace_back();
        held.pixelsPerEm = size;
        held.ascent = cell->ascent;
        held.descent = cell->descent;
        // The counter is an int because an unsigned char could never reach 256 and the loop would
        // not end.
        for (int byte = 0; byte < 256; ++byte) {
            held.glyphs[static_cast<std::size_t>(byte)] =
                engine.glyphImage(font, static_cast<unsigned char>(byte));
        }
    }
    return encodeGlyphTable(sizes);
}

// The 255 byte values from 1 to 255 in order, so the character at index i is byte i + 1. Cutting
// at 120 gives one text with bytes 1 to 120 and another with 121 to 255.
std::string everyByte() {
    std::string text;
    for (int byte = 1; byte < 256; ++byte) {
        text += static_cast<char>(byte);
    }
    return text;
}

// The page draws its texts from the table; they must come out pixel for pixel as the engine's,
// cell fill, kerning-free advances, clipping at the canvas edges and all.
TEST(GlyphTable, DrawsExactlyWhatTheTextEngineDraws) {
    std::string error;
    auto engine = TextEngine::create(error);
    ASSERT_NE(engine, nullptr) << error;
    // At 96 pixels per inch 15 points are 20 pixels and 12 points are 16, so these three sizes
    // cover the fonts in the cases below, whether given in points or in pixels.
    auto table = GlyphTable::parse(tableBytes(*engine, {13, 16, 20}), error);
    ASSERT_TRUE(table.has_value()) << error;
    std::ostringstream report;
    // Takes the table over, so the local one is not used again; the report is declared earlier
    // because messages are written to it while drawing and measuring.
    GlyphTableText fromTable(std::move(*table), report);

    struct Case {
        Font font;
        int x;
        int y;
        std::string text;
        bool fillCell;
    };
    const std::vector<Case> cases = {
        {points(15), 3, 5, "PLIX Nyert ! 12:34 \xF5\xFB\xD5\xDB \x8A", false},
        {points(12), 40, 100, everyByte().substr(0, 120), true},
        {points(12), -30, 200, everyByte().substr(120), false},
        {pixels(13), 1000, 760, "at the corner, clipped", true},
        {pixels(16), 20, -8, "above the top", true},
    };
    for (const Case& c : cases) {
        Canvas expected;
        Canvas actual;
        expected.fill(Paper);
        actual.fill(Paper);
        // A null pointer asks for no cell fill, so the paper colour stays visible between the
        // strokes.
        const Colour* fill = c.fillCell ? &CellColour : nullptr;
        // The returned widths must agree as well as the pixels, since a caller may place further
        // text by them.
        EXPECT_EQ(fromTable.drawText(actual, c.x, c.y, c.text, c.font, fill),
                  engine->drawText(expected, c.x, c.y, c.text, c.font, fill));
        const TextExtent want = engine->measure(c.text, c.font);
        const TextExtent got = fromTable.measure(c.text, c.font);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        // Counts differing pixels over the whole canvas, so a mismatch gives one failure with its
        // extent instead of one per pixel, and stray pixels far from the text are found too.
        int differing = 0;
        for (int y = 0; y < Canvas::Height; ++y) {
            for (int x = 0; x < Canvas::Width; ++x) {
                differing += actual.pixel(x, y) != expected.pixel(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << c.text;
    }
    // Silence shows that each size was found in the table, so the match above did not come from a
    // substitute.
    EXPECT_EQ(report.str(), "");
}

TEST(GlyphTable, ASizeItLacksDrawsWithTheNearestAndIsReportedOnce) {
    std::string error;
    auto engine = TextEngine::create(error);
    ASSERT_NE(engine, nullptr) << error;
    auto table = GlyphTable::parse(tableBytes(*engine, {13, 20}), error);
    ASSERT_TRUE(table.has_value()) << error;
    std::ostringstream report;
    GlyphTableText fromTable(std::move(*table), report);
    // 19 is one pixel away from 20 and six from 13, so the glyphs of size 20 are expected.
    const Font wanted = pixels(19);
    const Font nearest = pixels(20);
    EXPECT_EQ(fromTable.measure("Omega", wanted).width, engine->measure("Omega", nearest).width);
    // Asks for the same absent size a second time; the comparison with the full report then fails
    // if the line appears twice.
    fromTable.measure("again", wanted);
    EXPECT_EQ(report.str(),
              "plix: the glyph table has no text 19 pixels high; using 20 pixels instead\n");
}

TEST(GlyphTable, RefusesBytesThatAreNotAWholeTable) {
    std::string error;
    auto engine = TextEngine::create(error);
    ASSERT_NE(engine, nullptr) << error;
    // One small size is enough here, as only the form of the bytes matters.
    const std::vector<std::uint8_t> whole = tableBytes(*engine, {9});
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Keeps the first eight bytes and puts two zeros after them, which parse must take as a
    // well-formed start with no sizes, a different reason from ending early.
    std::vector<std::uint8_t> noSizes(whole.begin(), whole.begin() + 8);
    noSizes.insert(noSizes.end(), {0, 0});
    std::vector<std::uint8_t> longer = whole;
    // One surplus byte must be refused just as one missing byte is, so the length has to match
    // exactly.
    longer.push_back(0);
    std::vector<std::uint8_t> wrongMagic = whole;
    wrongMagic[0] = 'X';
    const std::vector<Case> cases = {
        {{}, "it is not a glyph table"},
        {wrongMagic, "it is not a glyph table"},
        {noSizes, "it holds no glyphs"},
        {std::vector<std::uint8_t>(whole.begin(), whole.begin() + 30), "it ends early"},
        {std::vector<std::uint8_t>(whole.begin(), whole.end() - 1), "it ends early"},
        {longer, "it has bytes after its last glyph"},
    };
    for (const Case& c : cases) {
        // Cleared so that a reason left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(GlyphTable::parse(c.bytes, error).has_value());
        EXPECT_EQ(error, c.reason);
    }
}

} // namespace
} // namespace plix
