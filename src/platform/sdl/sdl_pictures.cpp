/*
 * Moves pictures between BMP files and the game's packed colours. Loading looks a name up in the
 * folders, reads the file in whatever format it has, converts it to one 32-bit layout and copies
 * it out row by row; saving goes the other way through a 24-bit surface. A failure comes back as
 * an empty optional or false with the reason in `error`, and the owning pointers free SDL's
 * surfaces on every return.
 */
#include "platform/sdl/sdl_pictures.h"

#include <SDL.h>
#include <memory>

namespace plix {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Our packed colour is red in the low byte, then green, then blue: SDL's ABGR8888 read as one
// 32-bit word, with the alpha byte left out.
constexpr Uint32 PackedFormat = SDL_PIXELFORMAT_ABGR8888;

} // namespace

SdlPictureLoader::SdlPictureLoader(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

std::optional<Picture> SdlPictureLoader::load(std::string_view name, std::string& error) {
    const auto file = findAssetIn(name, folders_);
    if (!file) {
        error = "not found in";
        for (const std::filesystem::path& folder : folders_) {
            error += ' ' + folder.string();
        }
        return std::nullopt;
    }
    return loadFile(*file, error);
}

std::optional<Picture> SdlPictureLoader::loadFile(const std::filesystem::path& file,
                                                  std::string& error) {
    const Surface loaded(SDL_LoadBMP(file.c_str()));
    if (!loaded) {
        error = "cannot read " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    const Surface packed(SDL_ConvertSurfaceFormat(loaded.get(), PackedFormat, 0));
    // The null test comes first so that a failed conversion is not locked; SDL_LockSurface returns
    // 0 on success.
    if (!packed || SDL_LockSurface(packed.get()) != 0) {
        error = "cannot convert " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    Picture picture;
    picture.width = packed->w;
    picture.height = packed->h;
    picture.pixels.reserve(static_cast<std::size_t>(packed->w) *
                           static_cast<std::size_t>(packed->h));
    for (int y = 0; y < packed->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before the cast to 32-bit words.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(packed->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * packed->pitch);
        for (int x = 0; x < packed->w; ++x) {
            // Clears the alpha byte: 0xFF332211 is kept as 0x332211.
            picture.pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    SDL_UnlockSurface(packed.get());
    return picture;
}

bool saveBmp(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24,
                                                         SDL_PIXELFORMAT_BGR24));
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    for (int y = 0; y < picture.height; ++y) {
        auto* row =
            static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < picture.width; ++x) {
            const Colour colour = picture.at(x, y);
            // BGR24 puts blue at the lowest address, three bytes a pixel: pixel 2 fills bytes 6 to
            // 8 of its row.
            row[3 * x] = static_cast<Uint8>(blueOf(colour));
            row[3 * x + 1] = static_cast<Uint8>(greenOf(colour));
            row[3 * x + 2] = static_cast<Uint8>(redOf(colour));
        }
    }
    if (SDL_SaveBMP(surface.get(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace plix
