/*
 * Writes rendered glyphs to a compact byte table, reads such a table back, and draws or measures
 * text from it. Parsing keeps the bytes and lets each glyph's coverage point into them, so pixels
 * are not copied. GlyphTableText then picks a size for the font, sums the advances of the text's
 * bytes and blends the glyphs along a baseline. The encoder and the parser must agree on field
 * order and on the coverage length, width times rows.
 */
#include "platform/text/glyph_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace plix {

namespace {

constexpr char Magic[] = "PLIXGLY1";
// Leaves out the literal's closing NUL, so eight bytes are written and compared.
constexpr std::size_t MagicSize = sizeof(Magic) - 1;

void put16(std::vector<std::uint8_t>& out, int value) {
    // Negative values keep their two's complement bits: -3 is stored as FD FF, and signed16 turns
    // it back into -3.
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Reads little-endian 16-bit fields from a byte span, remembering whether it ran out.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint16_t unsigned16() {
        // at_ stays at or below the size, so this subtraction cannot wrap, whereas at_ + count
        // could for a huge count.
        if (bytes_.size() - at_ < 2) {
            short_ = true;
            // Jumping to the end makes later non-empty reads fail as well, so a caller can read on
            // and check ranShort once.
            at_ = bytes_.size();
            return 0;
        }
        const auto value = static_cast<std::uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
        at_ += 2;
        return value;
    }
    int signed16() { return static_cast<std::int16_t>(unsigned16()); }
    // Skips count bytes and gives where they start, or null when there are not that many.
    const std::uint8_t* take(std::size_t count) {
        if (bytes_.size() - at_ < count) {
            short_ = true;
            at_ = bytes_.size();
            return nullptr;
        }
        const std::uint8_t* start = bytes_.data() + at_;
        at_ += count;
        return start;
    }
    bool ranShort() const { return short_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool short_ = false;
};

std::size_t coverageBytes(const GlyphImage& glyph) {
    return static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows);
}

} // namespace

std::vector<std::uint8_t> encodeGlyphTable(std::span<const GlyphSize> sizes) {
    std::vector<std::uint8_t> out(Magic, Magic + MagicSize);
    put16(out, static_cast<int>(sizes.size()));
    for (const GlyphSize& size : sizes) {
        put16(out, size.pixelsPerEm);
        put16(out, size.ascent);
        put16(out, size.descent);
        for (const GlyphImage& glyph : size.glyphs) {
            put16(out, glyph.advance);
            put16(out, glyph.left);
            put16(out, glyph.top);
            put16(out, glyph.width);
            put16(out, glyph.rows);
        }
        // Coverage follows all 256 records of its size, because parse needs the widths and rows
        // before it can split the pixels.
        for (const GlyphImage& glyph : size.glyphs) {
            // A glyph without coverage adds no bytes, so its width times rows must be 0 or parse
            // would take the following glyphs from the wrong place.
            if (glyph.coverage != nullptr) {
                out.insert(out.end(), glyph.coverage, glyph.coverage + coverageBytes(glyph));
            }
        }
    }
    return out;
}

std::optional<GlyphTable> GlyphTable::parse(std::vector<std::uint8_t> bytes, std::string& error) {
    GlyphTable table;
    // The table must own the bytes before the reader hands out pointers into them. Moving the
    // table later keeps the vector's buffer, and with it those pointers.
    table.bytes_ = std::move(bytes);
    Reader reader(table.bytes_);
    const std::uint8_t* magic = reader.take(MagicSize);
    if (magic == nullptr || std::memcmp(magic, Magic, MagicSize) != 0) {
        error = "it is not a glyph table";
        return std::nullopt;
    }
    const int count = reader.unsigned16();
    if (count == 0) {
        error = "it holds no glyphs";
        return std::nullopt;
    }
    table.sizes_.resize(static_cast<std::size_t>(count));
    for (GlyphSize& size : table.sizes_) {
        size.pixelsPerEm = reader.unsigned16();
        size.ascent = reader.signed16();
        size.descent = reader.signed16();
        for (GlyphImage& glyph : size.glyphs) {
            glyph.advance = reader.signed16();
            glyph.left = reader.signed16();
            glyph.top = reader.signed16();
            glyph.width = reader.unsigned16();
            glyph.rows = reader.unsigned16();
        }
        for (GlyphImage& glyph : size.glyphs) {
            // An empty glyph takes 0 bytes and gets a non-null pointer with nothing to draw behind
            // it.
            glyph.coverage = reader.take(coverageBytes(glyph));
        }
    }
    // Short reads gave zeros and null pointers up to here, so the half-filled table must be
    // dropped. The atEnd test alone would not notice, since a short read also stops at the end.
    if (reader.ranShort()) {
        error = "it ends early";
        return std::nullopt;
    }
    if (!reader.atEnd()) {
        error = "it has bytes after its last glyph";
        return std::nullopt;
    }
    return table;
}

const GlyphSize* GlyphTable::find(int pixelsPerEm) const {
    // The browser build's C++ library has no range algorithms yet.
    const auto found =
        std::find_if(sizes_.begin(), sizes_.end(), [pixelsPerEm](const GlyphSize& size) {
            return size.pixelsPerEm == pixelsPerEm;
        });
    return found == sizes_.end() ? nullptr : &*found;
}

const GlyphSize& GlyphTable::nearest(int pixelsPerEm) const {
    const auto distance = [pixelsPerEm](const GlyphSize& size) {
        return std::abs(size.pixelsPerEm - pixelsPerEm);
    };
    // Needs at least one size, which parse ensures by refusing a count of 0. On a tie the earlier
    // entry wins: asked for 14, a table holding 12 and then 16 gives 12.
    return *std::min_element(
        sizes_.begin(), sizes_.end(),
        [&](const GlyphSize& a, const GlyphSize& b) { return distance(a) < distance(b); });
}

GlyphTableText::GlyphTableText(GlyphTable table, std::ostream& report)
    : table_(std::move(table)), report_(report) {}

const GlyphSize* GlyphTableText::sizeFor(const Font& font) {
    const int pixels = pixelsPerEmOf(font);
    if (pixels <= 0) {
        return nullptr;
    }
    if (const GlyphSize* held = table_.find(pixels)) {
        return held;
    }
    const GlyphSize& nearest = table_.nearest(pixels);
    // Remembers the requested size, not the substitute, so two missing sizes that share a nearest
    // one are each reported once.
    if (std::find(reportedSizes_.begin(), reportedSizes_.end(), pixels) == reportedSizes_.end()) {
        reportedSizes_.push_back(pixels);
        report_ << "plix: the glyph table has no text " << pixels << " pixels high; using "
                << nearest.pixelsPerEm << " pixels instead\n";
    }
    return &nearest;
}

int GlyphTableText::drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                             const Colour* cellFill) {
    const GlyphSize* size = sizeFor(font);
    if (size == nullptr) {
        return 0;
    }
    long long width = 0;
    for (char byte : text) {
        // The cast matters where char is signed: byte 0xE1 would otherwise be a negative index.
        width += size->glyphs[static_cast<unsigned char>(byte)].advance;
    }
    // The cell is filled before the glyphs, which would otherwise be painted over; its width
    // therefore has to be summed in a pass of its own.
    if (cellFill != nullptr) {
        fillTextCell(canvas, x, y, width, size->ascent + size->descent, *cellFill);
    }
    // y is the top of the cell, so the baseline lies ascent pixels lower. The wide type keeps
    // large coordinates from overflowing.
    const long long baseline = static_cast<long long>(y) + size->ascent;
    long long pen = x;
    for (char byte : text) {
        const GlyphImage& glyph = size->glyphs[static_cast<unsigned char>(byte)];
        if (glyph.coverage != nullptr) {
            drawGlyph(canvas, glyph, pen, baseline, font.colour);
        }
        pen += glyph.advance;
    }
    return clampTextWidth(width);
}

// Sums the same advances as drawText, so the measured width equals the width drawText returns for
// the same text and font.
TextExtent GlyphTableText::measure(std::string_view text, const Font& font) {
    const GlyphSize* size = sizeFor(font);
    if (size == nullptr) {
        return {};
    }
    long long width = 0;
    for (char byte : text) {
        width += size->glyphs[static_cast<unsigned char>(byte)].advance;
    }
    return {clampTextWidth(width), size->ascent + size->descent};
}

} // namespace plix
