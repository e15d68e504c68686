#include "platform/image_files/png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plix {

namespace {

// Packed bytes and the libpng layout they follow.
struct PngPixels {
    const png_byte* bytes;
    int width;
    int height;
    png_uint_32 format; // PNG_FORMAT_RGB or PNG_FORMAT_RGBA
};

std::vector<png_byte> packRgb(const Colour* pixels, int width, int height, int stride) {
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const Colour* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<png_byte>(redOf(row[x])));
            rgb.push_back(static_cast<png_byte>(greenOf(row[x])));
            rgb.push_back(static_cast<png_byte>(blueOf(row[x])));
        }
    }
    return rgb;
}

std::string systemReason() {
    return std::strerror(errno);
}

// Encodes the pixels into the open file; on failure returns false with libpng's reason.
bool encode(std::FILE* file, const PngPixels& pixels, std::string& reason) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = pixels.format;
    const bool written = png_image_write_to_stdio(&image, file, 0, pixels.bytes, 0, nullptr) != 0;
    if (!written) {
        reason = image.message;
    }
    png_image_free(&image);
    return written;
}

// Creates a new file beside path, named path.tmp-<pid>-<n>, never through a link or over anything
// already there (a pipe there cannot make it wait). Returns the open file, or null with the reason.
std::FILE* createTemporary(const std::string& path, std::string& temporary, std::string& reason) {
    const std::string prefix = path + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(attempt);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "wb");
            if (file == nullptr) {
                reason = systemReason();
                ::close(fd);
                ::unlink(temporary.c_str());
            }
            return file;
        }
        if (errno != EEXIST) {
            reason = systemReason();
            return nullptr;
        }
    }
    reason = "no free temporary name";
    return nullptr;
}

// Writes the whole picture into a new temporary file beside path; returns its name, or an empty
// one with the reason, leaving nothing behind.
std::string writeTemporary(const std::string& path, const PngPixels& pixels, std::string& reason) {
    std::string temporary;
    std::FILE* file = createTemporary(path, temporary, reason);
    if (file == nullptr) {
        return {};
    }
    bool written = encode(file, pixels, reason);
    if (written && std::fflush(file) != 0) {
        reason = systemReason();
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        reason = systemReason();
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// Only a regular file, or nothing, may stand where a picture goes: a link, a pipe, a device or a
// folder there is refused.
bool isPictureTarget(const std::string& path, std::string& reason) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        reason = systemReason();
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        // Named as the player would call it, so the message says what to remove or rename.
        if (S_ISLNK(status.st_mode)) {
            reason = "it is a symbolic link; a shot replaces only a regular file";
        } else if (S_ISDIR(status.st_mode)) {
            reason = "it is a folder";
        } else if (S_ISFIFO(status.st_mode)) {
            reason = "it is a pipe";
        } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
            reason = "it is a device";
        } else {
            reason = "it is not a regular file";
        }
        return false;
    }
    return true;
}

// Writes under a temporary name beside path and renames it over path, so a reader never sees
// half a file.
bool replaceFile(const std::string& path, const PngPixels& pixels, std::string& error) {
    std::string reason;
    if (!isPictureTarget(path, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    const std::string temporary = writeTemporary(path, pixels, reason);
    if (temporary.empty()) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + systemReason();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::string noPicture(const std::string& path, int width, int height) {
    return "cannot write " + path + ": no picture to write (" + std::to_string(width) + " x " +
           std::to_string(height);
}

} // namespace

bool writePng(const std::string& path, const Colour* pixels, int width, int height, int stride,
              std::string& error) {
    if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) {
        error = noPicture(path, width, height) + ", stride " + std::to_string(stride) + ")";
        return false;
    }
    const std::vector<png_byte> rgb = packRgb(pixels, width, height, stride);
    return replaceFile(path, {rgb.data(), width, height, PNG_FORMAT_RGB}, error);
}

bool writePngRgba(const std::string& path, std::span<const std::uint8_t> rgba, int width,
                  int height, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = noPicture(path, width, height) + " from " + std::to_string(rgba.size()) + " bytes)";
        return false;
    }
    return replaceFile(path, {rgba.data(), width, height, PNG_FORMAT_RGBA}, error);
}

} // namespace plix
