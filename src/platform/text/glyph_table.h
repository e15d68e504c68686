#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/glyph_drawing.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plix {

// Every glyph of one face at one pixel size, indexed by Windows-1250 byte.
struct GlyphSize {
    int pixelsPerEm = 0;
    int ascent = 0;
    int descent = 0;
    std::array<GlyphImage, 256> glyphs{};
};

// The glyphs the text engine rendered, kept as bytes so that a program without a font library
// (the browser page) draws exactly the same texts. A file holds "PLIXGLY1", a 16-bit count of
// sizes, then per size its pixels of em, ascent and descent, 256 records (advance, left, top,
// width, rows; 16 bits each, little-endian) and the coverage of the glyphs in byte order.
std::vector<std::uint8_t> encodeGlyphTable(std::span<const GlyphSize> sizes);

class GlyphTable {
public:
    // The table the bytes hold, or nothing with the reason in error.
    static std::optional<GlyphTable> parse(std::vector<std::uint8_t> bytes, std::string& error);

    GlyphTable(GlyphTable&&) = default;
    GlyphTable& operator=(GlyphTable&&) = default;

    // The size held for pixelsPerEm, or null.
    const GlyphSize* find(int pixelsPerEm) const;
    // The held size nearest to pixelsPerEm; the table always holds at least one.
    const GlyphSize& nearest(int pixelsPerEm) const;
    std::span<const GlyphSize> sizes() const { return sizes_; }

private:
    GlyphTable() = default;

    std::vector<std::uint8_t> bytes_; // the glyphs' coverage points into these
    std::vector<GlyphSize> sizes_;
};

// Draws texts from a glyph table: the same cells, advances and blended coverage as the text
// engine that made the table. Every font name draws with the table's face; a size the table lacks
// draws with the nearest one it holds, reported once on the report stream.
class GlyphTableText final : public TextDrawer {
public:
    GlyphTableText(GlyphTable table, std::ostream& report);

    int drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                 const Colour* cellFill) override;
    TextExtent measure(std::string_view text, const Font& font) override;

private:
    const GlyphSize* sizeFor(const Font& font);

    GlyphTable table_;
    std::ostream& report_;
    std::vector<int> reportedSizes_;
};

} // namespace plix
