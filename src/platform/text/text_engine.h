#pragma once

#include "platform/drawing/canvas.h"
#include "platform/drawing/glyph_drawing.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plix {

// The face a font name resolved to.
struct FaceInfo {
    std::string family;
    std::string style;
    std::string file;
};

// Draws Windows-1250 texts with FreeType faces found through fontconfig. Rasterised glyphs are kept
// per face, pixel size and character, so redrawing a text (the clock, every tick) rasterises and
// allocates nothing.
class TextEngine final : public TextDrawer {
public:
    // Null with a message for the player in error when no usable font can be loaded.
    static std::unique_ptr<TextEngine> create(std::string& error);
    ~TextEngine() override;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Fonts are sized in points at 96 pixels per inch.
    static int pixelsPerEm(int sizePoints);

    int drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                 const Colour* cellFill) override;
    TextExtent measure(std::string_view text, const Font& font) override;

    // The text cell of a font: the face's ascent and descent in pixels; nothing when the font has
    // no usable size.
    struct CellMetrics {
        int ascent = 0;
        int descent = 0;
    };
    std::optional<CellMetrics> cellMetrics(const Font& font);
    // The glyph a Windows-1250 byte draws with in a font; one the face lacks has no pixels and no
    // advance. The image stays valid as long as the engine.
    GlyphImage glyphImage(const Font& font, unsigned char byte);

    // The face that texts in the named font draw with.
    FaceInfo faceFor(std::string_view fontName);
    // How many glyph images have been rendered since the engine was made.
    long glyphsRasterised() const;

private:
    struct State;
    explicit TextEngine(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace plix
