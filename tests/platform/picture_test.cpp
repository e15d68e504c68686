// The help screen's pictures: read once, reported once when they cannot be, and the BMP reader
// finding a file in the game's folders and turning it into our packed colours.
#include "platform/image_files/bmp.h"
#include "platform/image_files/picture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        static int count = 0;
        path_ = fs::temp_directory_path() /
                ("plix-picture-test-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        fs::create_directories(path_ / "pix");
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(path_ / relative, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

// Hands out a 2 x 1 picture for any name, or fails with a reason; counts the reads.
class CountingLoader final : public PictureLoader {
public:
    std::optional<Picture> load(std::string_view name, std::string& error) override {
        ++reads;
        lastName = name;
        if (failWith.empty()) {
            return pictureToGive;
        }
        error = failWith;
        return std::nullopt;
    }
    int reads = 0;
    std::string lastName;
    std::string failWith;
    Picture pictureToGive{2, 1, {packColour(1, 2, 3), packColour(4, 5, 6)}};
};

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(PictureFiles, APictureIsReadOnceAndThenKept) {
    CountingLoader loader;
    std::ostringstream report;
    PictureFiles pictures(&loader, report);
    const Picture* picture = pictures.find("pix/game2.bmp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->at(1, 0), packColour(4, 5, 6));
    EXPECT_EQ(loader.lastName, "pix/game2.bmp");
    for (int tick = 0; tick < 50; ++tick) {
        EXPECT_EQ(pictures.find("pix/game2.bmp"), picture);
    }
    EXPECT_NE(pictures.find("pix/game3.bmp"), nullptr);
    EXPECT_EQ(pictures.find("pix/game2.bmp"), picture) << "kept where it was";
    EXPECT_EQ(loader.reads, 2);
    EXPECT_EQ(report.str(), "");
}

TEST(PictureFiles, AnUnreadablePictureIsReportedOnceAndStaysMissing) {
    struct Case {
        const char* what;
        std::string failure; // what the loader says
        Picture given;
        const char* reported;
    };
    const Case cases[] = {
        {"the reader fails", "not found in /here /there", {}, "not found in /here /there"},
        {"the reader gives no pixels", "", {0, 0, {}}, "no pixels"},
        {"the reader gives too few", "", {2, 2, {Black}}, "no pixels"},
    };
    for (const Case& test : cases) {
        CountingLoader loader;
        loader.failWith = test.failure;
        loader.pictureToGive = test.given;
        std::ostringstream report;
        PictureFiles pictures(&loader, report);
        for (int tick = 0; tick < 20; ++tick) {
            EXPECT_EQ(pictures.find("pix/game1.bmp"), nullptr) << test.what;
        }
        EXPECT_EQ(loader.reads, 1) << test.what;
        EXPECT_EQ(lineCount(report.str()), 1) << test.what << ": " << report.str();
        EXPECT_NE(report.str().find("pix/game1.bmp"), std::string::npos) << test.what;
        EXPECT_NE(report.str().find(test.reported), std::string::npos) << test.what;
    }
}

TEST(PictureFiles, EachMissingPictureIsReportedOnItsOwn) {
    std::ostringstream report;
    PictureFiles pictures(nullptr, report);
    for (int tick = 0; tick < 3; ++tick) {
        pictures.find("pix/game0.bmp");
        pictures.find("pix/game1.bmp");
    }
    EXPECT_EQ(lineCount(report.str()), 2) << report.str();
}

// A 2 x 2 picture in the form every BMP reader knows: 24 bits a pixel in blue, green, red order,
// rows from the bottom, each padded to whole 4-byte words; and the same picture with 32 bits a
// pixel, rows from the top (a negative height), as other writers store it.
TEST(Bmp, WritesAndReadsTheUncompressedForms) {
    const Picture picture{
        2,
        2,
        {packColour(255, 0, 0), packColour(0, 255, 0), packColour(0, 0, 255), packColour(1, 2, 3)}};
    // clang-format off
    const std::vector<std::uint8_t> header{
        'B', 'M',  70, 0, 0, 0,  0, 0, 0, 0,  54, 0, 0, 0, // file: its size, where the pixels start
        40, 0, 0, 0,  2, 0, 0, 0,  2, 0, 0, 0,  1, 0,  24, 0, // size, width, height, planes, bits
        0, 0, 0, 0,  16, 0, 0, 0, // uncompressed, 16 bytes of pixels
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0}; // no resolution, no palette
    // clang-format on
    std::vector<std::uint8_t> bottomUp = header;
    bottomUp.insert(bottomUp.end(), {255, 0, 0, 3, 2, 1, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});
    EXPECT_EQ(encodeBmp(picture), bottomUp);

    std::vector<std::uint8_t> topDown = header;
    topDown[22] = 0xFE; // height -2
    topDown[23] = topDown[24] = topDown[25] = 0xFF;
    topDown[28] = 32;
    topDown.insert(topDown.end(), {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 3, 2, 1, 0});
    for (const std::vector<std::uint8_t>* bytes : {&bottomUp, &topDown}) {
        std::string error;
        const std::optional<Picture> read = decodeBmp(*bytes, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, 2);
        EXPECT_EQ(read->height, 2);
        EXPECT_EQ(read->pixels, picture.pixels);
    }
}

TEST(BmpFileLoader, ReadsBackTheColoursOfABmpFileFromTheFirstFolderHoldingIt) {
    Folder first, second;
    const Picture written{3,
                          2,
                          {packColour(255, 0, 0), packColour(0, 255, 0), packColour(0, 0, 255),
                           packColour(1, 2, 3), packColour(250, 128, 7), White}};
    const Picture other{1, 1, {Black}};
    std::string error;
    ASSERT_TRUE(saveBmp(first.path() / "pix/game0.bmp", written, error)) << error;
    ASSERT_TRUE(saveBmp(second.path() / "pix/game0.bmp", other, error)) << error;
    BmpFileLoader loader({first.path(), second.path()});
    const auto read = loader.load("pix/game0.bmp", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->pixels, written.pixels);
}

TEST(BmpFileLoader, AMissingFileOrOneThatIsNoBmpGivesNothingWithAReason) {
    Folder folder;
    folder.write("pix/game0.bmp", "BM but not really a bitmap");
    BmpFileLoader loader({folder.path()});
    std::string error;
    EXPECT_FALSE(loader.load("pix/game0.bmp", error));
    EXPECT_NE(error.find("game0.bmp"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(loader.load("pix/game1.bmp", error));
    EXPECT_NE(error.find("not found in " + folder.path().string()), std::string::npos) << error;
}

// Rows of 24-bit pixels are padded to whole words; damaged files are refused with the reason.
TEST(BmpFileLoader, ReadsPaddedRowsAndRefusesDamagedFiles) {
    Folder folder;
    Picture written{5, 3, {}};
    for (int i = 0; i < 15; ++i) { // five 3-byte pixels a row: each row is padded
        written.pixels.push_back(packColour(i * 17, 255 - i * 9, i * i));
    }
    std::string error;
    ASSERT_TRUE(saveBmp(folder.path() / "pix/game0.bmp", written, error)) << error;
    BmpFileLoader loader({folder.path()});
    const auto read = loader.load("pix/game0.bmp", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 5);
    EXPECT_EQ(read->height, 3);
    EXPECT_EQ(read->pixels, written.pixels);

    std::ifstream in(folder.path() / "pix/game0.bmp", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const struct {
        std::string bytes;
        std::string reason;
    } damaged[] = {
        {"BM but not really a bitmap", "not a BMP file"},
        {"XY" + whole.substr(2), "not a BMP file"},
        {whole.substr(0, whole.size() - 1), "ends before its last row"},
    };
    for (const auto& test : damaged) {
        folder.write("pix/game1.bmp", test.bytes);
        error.clear();
        EXPECT_FALSE(loader.load("pix/game1.bmp", error));
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(loader.load("pix/game2.bmp", error));
}

} // namespace
} // namespace plix
