// Writes the glyph table the browser page draws its texts from: every Windows-1250 character at
// each pixel size given, rendered by the game's own text engine, so the page's texts come out
// exactly as the program's.
#include "platform/text/glyph_table.h"
#include "platform/text/text_engine.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_glyph_table OUTPUT PIXELS...\n");
        return 2;
    }
    std::string error;
    const auto engine = plix::TextEngine::create(error);
    if (!engine) {
        std::fprintf(stderr, "make_glyph_table: %s\n", error.c_str());
        return 1;
    }
    std::vector<plix::GlyphSize> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        plix::Font font;
        const auto parsed =
            std::from_chars(argument.data(), argument.data() + argument.size(), font.sizePixels);
        const auto cell = parsed.ec == std::errc{} ? engine->cellMetrics(font) : std::nullopt;
        if (!cell) {
            std::fprintf(stderr, "make_glyph_table: not a usable size: %s\n", argv[i]);
            return 2;
        }
        plix::GlyphSize& size = sizes.emplace_back();
        size.pixelsPerEm = font.sizePixels;
        size.ascent = cell->ascent;
        size.descent = cell->descent;
        for (int byte = 0; byte < 256; ++byte) {
            size.glyphs[static_cast<std::size_t>(byte)] =
                engine->glyphImage(font, static_cast<unsigned char>(byte));
        }
    }
    const std::vector<std::uint8_t> bytes = plix::encodeGlyphTable(sizes);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_glyph_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
