/*
 * Turns BMP bytes into a Picture and back, and connects both directions to the disk. Loading
 * searches the folders for the name, reads the whole file and hands its bytes to decodeBmp, which
 * checks the headers and the data's length before it touches a pixel. Saving builds the complete
 * file in memory with encodeBmp and writes it in one go. Multi-byte numbers are put together byte
 * by byte, lowest first, so the result does not depend on the machine's byte order.
 */
#include "platform/image_files/bmp.h"

#include "platform/files/assets.h"
#include "platform/files/file_bytes.h"

#include <algorithm>
#include <fstream>

namespace plix {

namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::uint32_t Uncompressed = 0;
// Larger than any picture the game shows; keeps a damaged header from asking for gigabytes.
constexpr std::int64_t MaxSide = 8192;

// Does no bounds check: the caller must have made sure that four bytes lie at the offset. The
// bytes 36 00 00 00 in hexadecimal give 54.
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

std::optional<Picture> decodeBmp(std::span<const std::uint8_t> bytes, std::string& error) {
    // This length check comes first because the fixed-offset reads below reach up to byte 33.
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
        error = "a BMP file in a form other than uncompressed 24 or 32 bits per pixel";
        return std::nullopt;
    }
    // Widened before the sign is turned, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width <= 0 || rows == 0 || width > MaxSide || rows > MaxSide) {
        error =
            "a BMP file of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return std::nullopt;
    }
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, so the pitch
    // is 16.
    const std::size_t pitch = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    // The offset is tested first, as the unsigned subtraction would wrap if it lay past the end.
    // Dividing what is left by the pitch counts the whole rows there: 40 bytes at pitch 16 hold 2,
    // so a height of 3 is refused.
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
        // Output rows run from the top, so a bottom-up file is read backwards: of 3 rows, y 0
        // takes stored row 2.
        const std::int64_t stored = height < 0 ? y : rows - 1 - y;
        const std::uint8_t* row =
            bytes.data() + dataOffset + static_cast<std::size_t>(stored) * pitch;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel;
            // The file holds blue, green, red; the fourth byte of a 32-bit pixel is ignored.
            picture.pixels.push_back(packColour(pixel[2], pixel[1], pixel[0]));
        }
    }
    return picture;
}

std::vector<std::uint8_t> encodeBmp(const Picture& picture) {
    constexpr std::size_t HeadersBytes = FileHeaderBytes + InfoHeaderBytes;
    // A negative side counts as zero, which yields a file of headers alone.
    const auto width = static_cast<std::size_t>(std::max(picture.width, 0));
    const auto height = static_cast<std::size_t>(std::max(picture.height, 0));
    const std::size_t pitch = (width * 3 + 3) / 4 * 4;
    // The zero fill also supplies the row padding and the header fields not set below.
    std::vector<std::uint8_t> bytes(HeadersBytes + pitch * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32(bytes, 10, static_cast<std::uint32_t>(HeadersBytes));
    put32(bytes, 14, static_cast<std::uint32_t>(InfoHeaderBytes));
    put32(bytes, 18, static_cast<std::uint32_t>(width));
    put32(bytes, 22, static_cast<std::uint32_t>(height));
    put16(bytes, 26, 1); // one colour plane
    put16(bytes, 28, 24);
    put32(bytes, 30, Uncompressed);
    put32(bytes, 34, static_cast<std::uint32_t>(pitch * height));
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = bytes.data() + HeadersBytes + (height - 1 - y) * pitch;
        for (std::size_t x = 0; x < width; ++x) {
            const Colour colour = picture.at(static_cast<int>(x), static_cast<int>(y));
            row[3 * x] = static_cast<std::uint8_t>(blueOf(colour));
            row[3 * x + 1] = static_cast<std::uint8_t>(greenOf(colour));
            row[3 * x + 2] = static_cast<std::uint8_t>(redOf(colour));
        }
    }
    return bytes;
}

bool saveBmp(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    const std::vector<std::uint8_t> bytes = encodeBmp(picture);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the test below. A
    // failed open is caught there too, because the stream stays in its failed state.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::optional<Picture> BmpFileLoader::load(std::string_view name, std::string& error) {
    const auto file = findAssetIn(name, folders_);
    if (!file) {
        error = "not found in";
        for (const std::filesystem::path& folder : folders_) {
            error += ' ' + folder.string();
        }
        return std::nullopt;
    }
    const auto bytes = readFileBytes(*file);
    if (!bytes) {
        error = "cannot read " + file->string();
        return std::nullopt;
    }
    auto picture = decodeBmp(*bytes, error);
    if (!picture) {
        // decodeBmp's reason does not know the file, so its path is put in front.
        error = file->string() + ": " + error;
    }
    return picture;
}

} // namespace plix
