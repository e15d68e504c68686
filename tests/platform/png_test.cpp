/*
 * Writes pictures with writePng and writePngRgba and checks both what reaches the disk and what
 * does not. The fixture gives each test an empty folder of its own; a test writes into it, then
 * reads the picture back through libpng's simplified API or lists the names left in the folder.
 * The listing shows whether a temporary file or a half-made picture stayed behind. Where a write
 * is refused, the test also looks at the error string the writer filled in.
 */
#include "platform/image_files/png.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs of the test program apart, and the test name keeps
        // the tests of one run apart.
        folder_ = fs::temp_directory_path() /
                  ("plix_png_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was killed before TearDown may have left a folder
        // of this name; its files would upset the listings.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Gives bare names without the folder. The order of a directory_iterator is unspecified, so
    // the tests compare the list only when one name is expected and otherwise use just its size.
    std::vector<fs::path> filesInFolder() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            files.push_back(entry.path().filename());
        }
        return files;
    }

    fs::path folder_;
};

TEST_F(PngTest, WritesRgbPixelsThatReadBackExactly) {
    constexpr int Width = 5;
    constexpr int Height = 3;
    // Rows are 7 pixels apart but only 5 are picture. The two spare ones keep the colour 9, 9, 9,
    // so a writer that took the width for the stride would shift the later rows and fail the
    // comparison.
    constexpr int Stride = 7;
    std::vector<Colour> pixels(Stride * Height, packColour(9, 9, 9));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // Each channel stays within a byte: red reaches 200, green 200, and blue falls to 255
            // - 4 * 2 * 20 = 95. The bits set above the colour must not affect the file, which is
            // why the comparison below masks them off.
            pixels[y * Stride + x] = packColour(x * 50, y * 100, 255 - x * y * 20) | 0x7F000000u;
        }
    }
    const std::string path = (folder_ / "shot.png").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // writePng replaces the file.
    std::ofstream(path) << "an older file that is replaced";
    std::string error;
    ASSERT_TRUE(writePng(path, pixels.data(), Width, Height, Stride, error)) << error;
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"shot.png"});

    png_image image{};
    // libpng refuses an image whose version field is not set; the remaining fields must start as
    // zero.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    // After the header is read, format describes the file itself. It is left unchanged, so the
    // read below converts nothing and gives the stored bytes.
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "8-bit RGB, no alpha";
    ASSERT_EQ(image.width, static_cast<png_uint_32>(Width));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(Height));
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, here 5 * 3 = 15 bytes each and 45 in all.
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // The two buffers are indexed differently: pixel 4, 2 is at byte (2 * 5 + 4) * 3 = 42
            // here but at element 2 * 7 + 4 = 18 of the source.
            const png_byte* p = &rgb[(y * Width + x) * 3];
            EXPECT_EQ(packColour(p[0], p[1], p[2]), pixels[y * Stride + x] & 0xFFFFFF)
                << x << "," << y;
        }
    }
}

TEST_F(PngTest, FailureGivesOneLineReasonAndLeavesNoFileBehind) {
    const Colour pixels[4] = {};
    std::string error;
    const std::string missingFolder = (folder_ / "no such folder" / "shot.png").string();
    EXPECT_FALSE(writePng(missingFolder, pixels, 2, 2, 2, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);

    // A folder in the way cannot be replaced by a picture.
    fs::create_directory(folder_ / "taken");
    // Emptied before each further attempt, so that a non-empty string proves this call gave a
    // reason and not the one before.
    error.clear();
    EXPECT_FALSE(writePng((folder_ / "taken").string(), pixels, 2, 2, 2, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"taken"});
    EXPECT_TRUE(fs::is_directory(folder_ / "taken"));

    error.clear();
    EXPECT_FALSE(writePng((folder_ / "empty.png").string(), pixels, 0, 2, 2, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"taken"});
}

// Only a regular file, or nothing, is replaced by a picture; whatever stands at a temporary name
// beside it is never written through and never waited on.
TEST_F(PngTest, NeverWritesThroughALinkNorWaitsOnAPipe) {
    const Colour pixels[4] = {};
    const fs::path precious = folder_ / "precious.txt";
    std::ofstream(precious) << "kept";
    // Opens the file afresh on each call, so it sees what is on disk at that moment.
    const auto preciousText = [&] {
        std::ifstream in(precious);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Links and pipes where the temporary files would go, including the first name this process
    // would pick.
    const std::string shot = (folder_ / "shot.png").string();
    for (const std::string& suffix :
         {std::string(".tmp"), ".tmp-" + std::to_string(::getpid()) + "-0"}) {
        fs::create_symlink(precious, shot + suffix);
    }
    // Opening a pipe for writing normally blocks until a reader comes, so a writer that simply
    // opened this name would hang the test.
    ASSERT_EQ(::mkfifo((shot + ".tmp-" + std::to_string(::getpid()) + "-1").c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(writePng(shot, pixels, 2, 2, 2, error)) << error;
    EXPECT_EQ(preciousText(), "kept");
    // symlink_status does not follow links; a plain status check would also accept a link that
    // leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));

    // A link or a pipe at the target itself is refused.
    fs::create_symlink(precious, folder_ / "link.png");
    ASSERT_EQ(::mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
    const struct {
        fs::path target;
        std::string reason;
    } refused[] = {
        {folder_ / "link.png", "it is a symbolic link; a shot replaces only a regular file"},
        {folder_ / "pipe.png", "it is a pipe"},
    };
    for (const auto& [target, reason] : refused) {
        SCOPED_TRACE(target.string());
        error.clear();
        EXPECT_FALSE(writePng(target.string(), pixels, 2, 2, 2, error));
        EXPECT_EQ(error, "cannot write " + target.string() + ": " + reason);
    }
    EXPECT_EQ(preciousText(), "kept");
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    // The seven are precious.txt, shot.png, the two links and the pipe at temporary names,
    // link.png and pipe.png.
    EXPECT_EQ(filesInFolder().size(), 7u) << "no temporary is left behind";
}

TEST_F(PngTest, WritesRgbaBytesWithTheirAlphaExactly) {
    constexpr int Width = 3;
    constexpr int Height = 2;
    std::vector<std::uint8_t> rgba(Width * Height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // The 24 bytes run from 0 to 23 * 11 = 253 without wrapping, so each is different and a
        // swapped channel or an altered alpha shows.
        rgba[i] = static_cast<std::uint8_t>(i * 11);
    }
    const std::string path = (folder_ / "icon.png").string();
    std::string error;
    ASSERT_TRUE(writePngRgba(path, rgba, Width, Height, error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGBA));
    ASSERT_EQ(image.width, static_cast<png_uint_32>(Width));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(Height));
    std::vector<png_byte> read(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr), 0) << image.message;
    EXPECT_EQ(read, rgba);

    // Bytes that do not make up width x height pixels are refused before anything is written.
    rgba.pop_back();
    // One byte was taken off, leaving 23 where 3 * 2 * 4 = 24 are needed.
    EXPECT_FALSE(writePngRgba((folder_ / "short.png").string(), rgba, Width, Height, error));
    EXPECT_NE(error.find("short.png"), std::string::npos);
    EXPECT_EQ(filesInFolder(), std::vector<fs::path>{"icon.png"});
}

} // namespace
} // namespace plix
