/*
 * Checks the search for data files through an ordered list of folders, and the order of the
 * program's own list. Each search test builds three folders on disk, puts files in some of them
 * and expects the path in the earliest folder that holds the file, or nullopt when none does.
 */
#include "platform/files/assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

// Three folders standing for the working folder, the program's folder and the installed data.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("plix_assets_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // This order is the search order the tests rely on.
        for (const char* name : {"working", "program", "installed"}) {
            fs::create_directories(root_ / name);
            folders_.push_back(root_ / name);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    void put(const char* folder, const char* relative) {
        const fs::path file = root_ / folder / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any search.
        std::ofstream(file) << "data";
    }

    fs::path root_;
    std::vector<fs::path> folders_;
};

TEST_F(AssetsTest, TheFirstFolderHoldingTheFileWins) {
    put("installed", "wav/plix.wav");
    put("installed", "pix/game0.bmp");
    put("program", "pix/game0.bmp");
    put("working", "pix/game1.bmp");
    put("installed", "pix/game1.bmp");
    EXPECT_EQ(findAssetIn("wav/plix.wav", folders_), root_ / "installed/wav/plix.wav");
    EXPECT_EQ(findAssetIn("pix/game0.bmp", folders_), root_ / "program/pix/game0.bmp");
    EXPECT_EQ(findAssetIn("pix/game1.bmp", folders_), root_ / "working/pix/game1.bmp");
    EXPECT_EQ(findAssetIn("pix/game2.bmp", folders_), std::nullopt);
}

TEST_F(AssetsTest, AFolderOfTheSameNameDoesNotCount) {
    // A directory with the wanted path stands in the first folder, so existence alone must not end
    // the search.
    fs::create_directories(root_ / "working/wav/plix.wav");
    put("installed", "wav/plix.wav");
    EXPECT_EQ(findAssetIn("wav/plix.wav", folders_), root_ / "installed/wav/plix.wav");
}

TEST(AssetFoldersTest, WorkingFolderThenProgramFolderThenShareBesideItThenInstalledData) {
    const std::vector<fs::path> folders = assetFolders();
    // On Linux this link leads to the running program, here the test binary.
    const fs::path program = fs::canonical("/proc/self/exe").parent_path();
    // A wrong count stops the test before the fixed indexes below are read.
    ASSERT_EQ(folders.size(), 5u);
    EXPECT_EQ(folders[0], fs::current_path());
    EXPECT_EQ(folders[1], program);
    EXPECT_EQ(folders[2], program / "../share/plix");
    EXPECT_EQ(folders[3], program / "../share/games/plix");
    EXPECT_EQ(folders[4], fs::path(PLIX_DATADIR));
    EXPECT_TRUE(folders[4].is_absolute());
}

} // namespace
} // namespace plix
