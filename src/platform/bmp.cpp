/*
 * Decodes uncompressed BMP bytes into a picture with its top row first, and loads such files by
 * name from a list of folders. The loader finds the file, reads it whole and hands the bytes to
 * decodeBmp, which checks signature, format, size and length before it touches a pixel. Each
 * failure returns nothing and leaves its reason in error; the loader puts the file's path before a
 * decoding reason.
 */
#include "platform/bmp.h"

#include "platform/assets.h"
#include "platform/file_bytes.h"

namespace plix {

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::uint32_t Uncompressed = 0;
// Larger than any picture the game shows; keeps a damaged header from asking for gigabytes.
constexpr std::int64_t MaxSide = 8192;

// Joins the bytes lowest first, so neither the alignment of the data nor the byte order of the
// host matters. The caller must ensure that at + 3 lies inside the span.
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

} // namespace

std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& error) {
    // The size test comes first: the header reads below reach up to byte 33 and rely on it.
    if (bytes.size() < FileHeaderBytes + InfoHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    const std::uint32_t dataOffset = read32(bytes, 10);
    const std::uint32_t headerSize = read32(bytes, 14);
    const auto width = static_cast<std::int32_t>(read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(read32(bytes, 22));
    const std::uint16_t bitsPerPixel = read16(bytes, 28);
    const std::uint32_t compression = read32(bytes, 30);
    if (headerSize < InfoHeaderBytes || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        compression != Uncompressed) {
        error = "a BMP file in a form other than uncompressed 24 or 32 bits a pixel";
        return std::nullopt;
    }
    // Negated in 64 bits because the lowest 32-bit height has no positive 32-bit counterpart.
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width <= 0 || rows == 0 || width > MaxSide || rows > MaxSide) {
        error =
            "a BMP file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return std::nullopt;
    }
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, so the
    // pitch is 18 / 4 * 4 = 16.
    const std::size_t pitch = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // The offset is tested first, since the unsigned subtraction would wrap if it were larger than
    // the file. The last row must be there with its padding too.
    if (dataOffset > bytes.size() ||
        (bytes.size() - dataOffset) / pitch < static_cast<std::size_t>(rows)) {
        error = "a BMP file that ends before its last row";
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = static_cast<int>(rows);
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    for (std::int64_t y = 0; y < rows; ++y) {
        // With 3 rows stored from the bottom, y = 0 reads stored row 2 and y = 2 reads stored row
        // 0.
        const std::int64_t stored = height < 0 ? y : rows - 1 - y;
        const std::uint8_t* row =
            bytes.data() + dataOffset + static_cast<std::size_t>(stored) * pitch;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel;
            // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is dropped.
            picture.pixels.push_back(packColour(pixel[2], pixel[1], pixel[0]));
        }
    }
    return picture;
}

std::optional<Picture> BmpFileLoader::load(std::string_view name, std::string& error) {
    const auto file = findAssetIn(name, folders_);
    if (!file) {
        error = "not found";
        return std::nullopt;
    }
    const auto bytes = readFileBytes(*file);
    if (!bytes) {
        error = "cannot read " + file->string();
        return std::nullopt;
    }
    auto picture = decodeBmp(*bytes, error);
    if (!picture) {
        error = file->string() + ": " + error;
    }
    return picture;
}

} // namespace plix
