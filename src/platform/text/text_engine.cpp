/*
 * Renders Windows-1250 text with FreeType, using faces that fontconfig locates. A font name
 * resolves to a loaded face, the face and pixel size to a SizedFace, and each byte to a glyph that
 * is rasterised on first use; every step is cached in TextEngine::State. Drawing and measuring
 * both go through sizedFace and advanceOf, so they agree on widths. The create function must load
 * the default font first, because unknown names fall back to the first entry.
 */
#include "platform/text/text_engine.h"

#include "platform/drawing/glyph_drawing.h"
#include "platform/text/cp1250.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <type_traits>
#include <vector>

namespace plix {

namespace {

// The program's font names and the fontconfig faces they stand for. fontconfig on its own would
// give "Garamond" to some other serif, so the face is named outright: the regular cut of the
// 12-point optical size.
struct FontAlias {
    std::string_view name;
    const char* family;
    const char* style;
    std::string_view package;
};

constexpr std::array<FontAlias, 1> FontAliases = {{
    {"Garamond", "EB Garamond", "12 Regular", "fonts-ebgaramond"},
}};

// Every text of the game is in this font, so the engine is unusable without it.
constexpr std::string_view DefaultFontName = "Garamond";

// Folds only ASCII letters, so the result does not depend on the locale; other bytes must match
// exactly, and names of different lengths are unequal.
bool sameFontName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        return lower(x) == lower(y);
    });
}

// The result points into the constant table and stays valid for the whole run; null means the name
// goes to fontconfig as it is.
const FontAlias* aliasFor(std::string_view name) {
    auto found = std::ranges::find_if(
        FontAliases, [name](const FontAlias& a) { return sameFontName(a.name, name); });
    return found == FontAliases.end() ? nullptr : &*found;
}

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct ConfigCloser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;
using ConfigHandle = std::unique_ptr<FcConfig, ConfigCloser>;
using PatternHandle = std::unique_ptr<FcPattern, PatternCloser>;

// Where fontconfig found a face: enough to open it and to tell which one it is.
struct FontMatch {
    FaceInfo info;
    int index = 0;
    // Kept after the match so that matchAlias can look through every family name the face lists,
    // not just the first one copied into info.
    PatternHandle pattern;
};

std::string patternString(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    // The string belongs to the pattern, so it is copied before the pattern can be destroyed.
    return reinterpret_cast<const char*>(value);
}

bool patternHasFamily(const FcPattern* pattern, std::string_view family) {
    FcChar8* value = nullptr;
    // A face can list several family names, for instance in different languages, so each index is
    // tried until fontconfig reports no more.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (value != nullptr && sameFontName(reinterpret_cast<const char*>(value), family)) {
            return true;
        }
    }
    return false;
}

// Gives fontconfig's best match, which can be a different family from the one requested; callers
// that need the exact family must check it themselves. A null style leaves the choice of style to
// fontconfig.
std::optional<FontMatch> matchFont(FcConfig* config, const char* family, const char* style) {
    PatternHandle request(FcPatternCreate());
    if (!request) {
        return std::nullopt;
    }
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (style != nullptr) {
        FcPatternAddString(request.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    }
    // Both substitutions have to come before FcFontMatch, which expects a request already
    // completed by the configuration rules and the defaults.
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    PatternHandle found(FcFontMatch(config, request.get(), &result));
    if (!found || result != FcResultMatch) {
        return std::nullopt;
    }
    FontMatch match;
    match.info = {patternString(found.get(), FC_FAMILY), patternString(found.get(), FC_STYLE),
                  patternString(found.get(), FC_FILE)};
    // One file can hold several faces. If the pattern has no index, the field keeps its 0, the
    // first face.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
    match.pattern = std::move(found);
    if (match.info.file.empty()) {
        return std::nullopt;
    }
    return match;
}

// The face an aliased name stands for, and nothing else: a substitute would not be that font.
std::optional<FontMatch> matchAlias(FcConfig* config, const FontAlias& alias) {
    auto match = matchFont(config, alias.family, alias.style);
    // With the family not installed, fontconfig still offers some other font; this test turns that
    // into a failure.
    if (!match || !patternHasFamily(match->pattern.get(), alias.family)) {
        return std::nullopt;
    }
    // The face's first listed name may be another of its names, so the expected one is put in for
    // reports.
    match->info.family = alias.family;
    return match;
}

std::optional<FontMatch> matchFontName(FcConfig* config, std::string_view name) {
    if (const FontAlias* alias = aliasFor(name)) {
        return matchAlias(config, *alias);
    }
    // A string_view need not end in NUL, so a temporary string supplies the terminator and lives
    // until the call returns.
    return matchFont(config, std::string(name).c_str(), nullptr);
}

// Missing is kept apart from NotLoaded so that a glyph that failed once is not tried again at
// every draw.
enum class GlyphState : std::uint8_t { NotLoaded, Ready, Missing };

// A rendered glyph: coverage 0 ... 255 per pixel, placed relative to the pen on the baseline.
struct Glyph {
    GlyphState state = GlyphState::NotLoaded;
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// The image borrows the glyph's coverage, so it must not be used after the glyph is changed or
// destroyed.
GlyphImage imageOf(const Glyph& glyph) {
    return {glyph.advance, glyph.left, glyph.top, glyph.width, glyph.rows, glyph.coverage.data()};
}

struct LoadedFace {
    FaceHandle face;
    FaceInfo info;
    int index = 0;
};

// Links a requested name to an index in State::faces; several names can share one face.
struct NamedFont {
    std::string name;
    std::size_t face = 0;
};

// One face at one pixel size; glyphs are indexed by their Windows-1250 byte, which names exactly
// one character.
struct SizedFace {
    // An index rather than a pointer, because the vector of faces can move its elements when it
    // grows.
    std::size_t face = 0;
    int pixelsPerEm = 0;
    int ascent = 0;
    int descent = 0;
    std::array<Glyph, 256> glyphs;
};

int roundedPixels(FT_Pos value26dot6) {
    // FreeType counts in 64ths of a pixel, so adding 32 rounds to the nearest: 100 is 1.56 pixels
    // and gives (100 + 32) >> 6 = 2.
    return static_cast<int>((value26dot6 + 32) >> 6);
}

// Ascent and descent as the Windows metrics give them (usWinAscent, usWinDescent), which is what
// the text cell was measured with; faces without them fall back to FreeType's own.
void measureCell(FT_Face face, SizedFace& sized) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF, and a table whose two metrics are
    // both 0 would give a cell without height.
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0 && os2 != nullptr &&
        os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        // Font units scale by pixels over units per em: a usWinAscent of 1100 in a 1000-unit face
        // at 20 pixels gives 22.
        const double scale = static_cast<double>(sized.pixelsPerEm) / face->units_per_EM;
        sized.ascent = static_cast<int>(std::lround(os2->usWinAscent * scale));
        sized.descent = static_cast<int>(std::lround(os2->usWinDescent * scale));
        return;
    }
    // These metrics belong to the face's active size, so FT_Set_Pixel_Sizes must have run first,
    // as it does in sizedFace. FreeType's descender is negative below the baseline, hence the sign
    // change.
    sized.ascent = roundedPixels(face->size->metrics.ascender);
    sized.descent = roundedPixels(-face->size->metrics.descender);
}

// Turns a FreeType bitmap into tightly packed rows, top row first, with one byte per pixel.
// Returns false for pixel modes other than grey and mono, leaving the glyph untouched; an empty
// bitmap, such as a space, succeeds with no coverage.
bool copyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
    const bool grey = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!grey && !mono) {
        return false;
    }
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    // Stretches other grey scales to 0 ... 255: with 16 levels the maximum is 15, so a value of 7
    // becomes 7 * 255 / 15 = 119.
    const int maxGrey = grey && bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
    for (int row = 0; row < glyph.rows; ++row) {
        const unsigned char* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // With a negative pitch the rows are read from the far end of the buffer: of 10 rows, row
        // 0 starts 9 row lengths in.
        if (bitmap.pitch < 0) {
            source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(glyph.rows - 1 - row) * -bitmap.pitch;
        }
        for (int column = 0; column < glyph.width; ++column) {
            int value = 0;
            if (grey) {
                value = source[column] * 255 / maxGrey;
            } else {
                // Mono packs eight pixels to a byte, leftmost in the highest bit: column 10 is in
                // byte 1, shifted right by 5.
                value = (source[column >> 3] >> (7 - (column & 7)) & 1) * 255;
            }
            glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column] =
                static_cast<std::uint8_t>(value);
        }
    }
    return true;
}

} // namespace

struct TextEngine::State {
    // Members are destroyed in reverse order, so declaring the library first keeps it alive until
    // the faces are closed. FT_Done_FreeType also destroys any faces still open, and closing them
    // afterwards would free them twice.
    LibraryHandle library;
    ConfigHandle config;
    std::vector<LoadedFace> faces;
    std::vector<NamedFont> names;
    std::vector<SizedFace> sizes;
    long rasterised = 0;

    std::optional<std::size_t> loadFace(const FontMatch& match);
    std::size_t faceIndexFor(std::string_view fontName);
    SizedFace* sizedFace(const Font& font);
    const Glyph& glyph(SizedFace& sized, char byte);
    void rasterise(SizedFace& sized, unsigned char byte);
    long long advanceOf(SizedFace& sized, std::string_view text);
};

std::optional<std::size_t> TextEngine::State::loadFace(const FontMatch& match) {
    // Different names can lead to the same font file; sharing the open face also lets them share
    // its rendered sizes.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].info.file == match.info.file && faces[i].index == match.index) {
            return i;
        }
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), match.info.file.c_str(), match.index, &face) != 0) {
        return std::nullopt;
    }
    faces.push_back({FaceHandle(face), match.info, match.index});
    return faces.size() - 1;
}

// Resolves a font name once; later draws in the same font only compare names.
std::size_t TextEngine::State::faceIndexFor(std::string_view fontName) {
    for (const NamedFont& named : names) {
        if (sameFontName(named.name, fontName)) {
            return named.face;
        }
    }
    std::optional<std::size_t> face;
    if (auto match = matchFontName(config.get(), fontName)) {
        face = loadFace(*match);
    }
    if (!face) {
        // The default font was loaded when the engine was made, so it is always at hand.
        std::cerr << "plix: font \"" << fontName << "\" was not found; using "
                  << faces.front().info.family << " instead\n";
        // The first name is the default font that create registered, so this needs a State that
        // create has completed.
        face = names.front().face;
    }
    // A fallback is stored under the requested name too, so the warning appears once per name and
    // fontconfig is not searched again.
    names.push_back({std::string(fontName), *face});
    return *face;
}

// Finds or makes the cache entry for the font's face and pixel size; the colour plays no part in
// it. The pointer leads into the sizes vector and holds only until another size is added, so
// callers fetch it anew for each operation. Null means the size is not positive or the face
// refused it.
SizedFace* TextEngine::State::sizedFace(const Font& font) {
    const int pixels = pixelsPerEmOf(font);
    if (pixels <= 0) {
        return nullptr;
    }
    const std::size_t face = faceIndexFor(font.name);
    for (SizedFace& sized : sizes) {
        if (sized.face == face && sized.pixelsPerEm == pixels) {
            return &sized;
        }
    }
    FT_Face ftFace = faces[face].face.get();
    // A width of 0 means the same as the height. This comes before the entry is added, so a
    // refused size leaves nothing in the cache, and before measureCell, which may read the active
    // size.
    if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixels)) != 0) {
        return nullptr;
    }
    SizedFace& sized = sizes.emplace_back();
    sized.face = face;
    sized.pixelsPerEm = pixels;
    measureCell(ftFace, sized);
    return &sized;
}

namespace {

// The face's glyph for a Windows-1250 byte. Digits take the face's tabular lining figures where it
// has them: EB Garamond's default figures are old-style, and a small old-style 3 or 5 reads as a
// stroke, while the clock would change width from second to second.
FT_UInt glyphIndex(FT_Face face, unsigned char byte) {
    static constexpr std::array<const char*, 10> LiningDigits = {
        "zero.tablining", "one.tablining", "two.tablining",   "three.tablining", "four.tablining",
        "five.tablining", "six.tablining", "seven.tablining", "eight.tablining", "nine.tablining"};
    if (byte >= '0' && byte <= '9' && FT_HAS_GLYPH_NAMES(face)) {
        const auto name =
            const_cast<FT_String*>(LiningDigits[static_cast<std::size_t>(byte - '0')]);
        // Index 0 is the font's missing glyph, so a face without this name falls through to the
        // ordinary character lookup.
        if (const FT_UInt lining = FT_Get_Name_Index(face, name); lining != 0) {
            return lining;
        }
    }
    const char32_t character = cp1250ToUnicode(byte);
    return character == 0 ? 0 : FT_Get_Char_Index(face, character);
}

} // namespace

// A character the face lacks or cannot render stays Missing: it draws nothing and takes no room.
void TextEngine::State::rasterise(SizedFace& sized, unsigned char byte) {
    Glyph& glyph = sized.glyphs[byte];
    // Set before anything can fail, so that each early return leaves the glyph marked as tried.
    glyph.state = GlyphState::Missing;
    FT_Face face = faces[sized.face].face.get();
    const FT_UInt index = glyphIndex(face, byte);
    // The size is set again because sizes of the same face share one FT_Face, and another of them
    // may have been active since this entry was made.
    if (index == 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sized.pixelsPerEm)) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return;
    }
    ++rasterised;
    const FT_GlyphSlot slot = face->glyph;
    // The slot's bitmap is overwritten by the next glyph loaded into the face, so the pixels are
    // copied now. If the format is not supported, the glyph draws nothing but still moves the pen
    // by its advance.
    if (!copyCoverage(slot->bitmap, glyph)) {
        glyph.width = glyph.rows = 0;
        glyph.coverage.clear();
    }
    glyph.advance = roundedPixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.state = GlyphState::Ready;
}

const Glyph& TextEngine::State::glyph(SizedFace& sized, char byte) {
    const auto index = static_cast<unsigned char>(byte);
    // Rasterising happens on the first request, whether that comes from measuring or drawing, and
    // later requests return the cached glyph.
    if (sized.glyphs[index].state == GlyphState::NotLoaded) {
        rasterise(sized, index);
    }
    return sized.glyphs[index];
}

// Loads each glyph of the text on the way, so a draw that follows finds them all cached. The sum
// is a long long so that long texts do not overflow before clampTextWidth.
long long TextEngine::State::advanceOf(SizedFace& sized, std::string_view text) {
    long long width = 0;
    for (char byte : text) {
        width += glyph(sized, byte).advance;
    }
    return width;
}

TextEngine::TextEngine(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because destroying the state needs the complete State type.
TextEngine::~TextEngine() = default;

// Returns null with a message for the user in error when FreeType, fontconfig or the default font
// is unavailable. The handles in state release whatever had already been started.
std::unique_ptr<TextEngine> TextEngine::create(std::string& error) {
    auto state = std::make_unique<State>();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "The FreeType font library could not be started.";
        return nullptr;
    }
    state->library.reset(library);
    state->config.reset(FcInitLoadConfigAndFonts());
    if (!state->config) {
        error = "The fontconfig configuration could not be loaded.";
        return nullptr;
    }
    // The dereference relies on DefaultFontName being listed in FontAliases; renaming one without
    // the other would make this a null pointer.
    const FontAlias& alias = *aliasFor(DefaultFontName);
    auto match = matchAlias(state->config.get(), alias);
    const auto face = match ? state->loadFace(*match) : std::nullopt;
    if (!face) {
        error = std::string("No usable font: the texts need ") + alias.family +
                ", which was not found. Install the Debian package " + std::string(alias.package) +
                ".";
        return nullptr;
    }
    // Puts the default at the front of both names and faces, which the fallback in faceIndexFor
    // reads.
    state->names.push_back({std::string(DefaultFontName), *face});
    return std::unique_ptr<TextEngine>(new TextEngine(std::move(state)));
}

int TextEngine::pixelsPerEm(int sizePoints) {
    return pixelsPerEmOfPoints(sizePoints);
}

int TextEngine::drawText(Canvas& canvas, int x, int y, std::string_view text, const Font& font,
                         const Colour* cellFill) {
    SizedFace* sized = state_->sizedFace(font);
    if (sized == nullptr) {
        return 0;
    }
    // The full width is needed before the first glyph is drawn, because the cell's background has
    // to lie beneath all of them.
    const long long width = state_->advanceOf(*sized, text);
    if (cellFill != nullptr) {
        fillTextCell(canvas, x, y, width, sized->ascent + sized->descent, *cellFill);
    }
    const long long baseline = static_cast<long long>(y) + sized->ascent;
    long long pen = x;
    for (char byte : text) {
        // A missing glyph has no coverage and an advance of 0, so the next character takes its
        // place.
        const Glyph& glyph = state_->glyph(*sized, byte);
        drawGlyph(canvas, imageOf(glyph), pen, baseline, font.colour);
        pen += glyph.advance;
    }
    return clampTextWidth(width);
}

// Can load a font and rasterise glyphs although nothing is drawn. A font without a usable size
// gives an empty extent, while an empty text still has the full cell height.
TextExtent TextEngine::measure(std::string_view text, const Font& font) {
    SizedFace* sized = state_->sizedFace(font);
    if (sized == nullptr) {
        return {};
    }
    return {clampTextWidth(state_->advanceOf(*sized, text)), sized->ascent + sized->descent};
}

std::optional<TextEngine::CellMetrics> TextEngine::cellMetrics(const Font& font) {
    const SizedFace* sized = state_->sizedFace(font);
    if (sized == nullptr) {
        return std::nullopt;
    }
    return CellMetrics{sized->ascent, sized->descent};
}

GlyphImage TextEngine::glyphImage(const Font& font, unsigned char byte) {
    SizedFace* sized = state_->sizedFace(font);
    if (sized == nullptr) {
        return {};
    }
    // The coverage still belongs to the engine's cache, so the image must not outlive the engine.
    return imageOf(state_->glyph(*sized, static_cast<char>(byte)));
}

FaceInfo TextEngine::faceFor(std::string_view fontName) {
    // A name that cannot be found gives the default font's face, so the family in the result shows
    // whether a substitute was used.
    return state_->faces[state_->faceIndexFor(fontName)].info;
}

long TextEngine::glyphsRasterised() const {
    // Counts glyphs FreeType rendered, not characters drawn: repeating a text at the same size
    // leaves it unchanged, and missing glyphs do not count.
    return state_->rasterised;
}

} // namespace plix
