#include "scores/score_keeper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

namespace fs = std::filesystem;

class ScoreKeeperTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plix-keeper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (held_ >= 0) {
            ::close(held_);
        }
        fs::remove_all(folder_);
    }

    fs::path file() const { return folder_ / ScoreFileName; }

    // Holds the save lock as another game's save would.
    void holdTheLock() {
        held_ = ::open((file().string() + ".lock").c_str(), O_RDONLY | O_CREAT, 0644);
        ASSERT_EQ(::flock(held_, LOCK_EX), 0);
    }
    void releaseTheLock() {
        ::close(held_);
        held_ = -1;
    }

    // What the keeper tells, in order.
    ScoreNotice collector() {
        return [this](const std::string& message) { told_.push_back(message); };
    }

    // Polls as the window's ticks do until `done`, for at most a minute.
    template <typename Done> void pollUntil(ScoreKeeper& keeper, HighScoreTable& table, Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            keeper.poll(table, collector());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(done());
    }

    fs::path folder_;
    int held_ = -1;
    std::vector<std::string> told_;
};

// The window never waits for another game's save: the win is in the table at once, the save waits
// on its own thread (saying so once), and the file's table, with what the other game saved, comes
// in when the save ends.
TEST_F(ScoreKeeperTest, SaveWaitsForTheLockOnItsOwnThread) {
    holdTheLock();
    ScoreKeeper keeper(file(), true);
    HighScoreTable table;
    ASSERT_TRUE(keeper.load(table).ok);
    keeper.recordWin(table, 0, "Kati", "00:01", collector());
    EXPECT_EQ(table.name(0, 0), "Kati");
    const std::string waiting =
        file().string() + ": waiting for another game to finish saving its scores";
    pollUntil(keeper, table, [&] { return !told_.empty(); });
    EXPECT_EQ(told_, std::vector<std::string>{waiting});
    EXPECT_TRUE(keeper.busy());

    // The other game saves its win, then lets go of the lock.
    HighScoreTable other = defaultScoreTable();
    ASSERT_TRUE(ScoreFile(folder_ / "other.scr").load(other).ok);
    insertScore(other, 1, "Lili", "00:02");
    const ScoreFileBytes bytes = scoreFileBytes(other);
    FILE* out = std::fopen(file().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    releaseTheLock();

    pollUntil(keeper, table, [&] { return table.name(1, 0) == "Lili"; });
    EXPECT_EQ(table.name(0, 0), "Kati");
    EXPECT_FALSE(keeper.busy());
    EXPECT_EQ(told_, std::vector<std::string>{waiting}) << "said once";
    HighScoreTable saved;
    ASSERT_TRUE(ScoreFile(file()).load(saved).ok);
    EXPECT_TRUE(saved == table);
}

// A game that ends while its save waits says so and ends once the save is done.
TEST_F(ScoreKeeperTest, GameEndingWhileASaveWaitsFinishesItFirst) {
    holdTheLock();
    ScoreKeeper keeper(file(), true);
    HighScoreTable table;
    keeper.load(table);
    keeper.recordWin(table, 2, "Kati", "00:01", collector());
    const std::string finishing =
        file().string() +
        ": the last win is still being saved; the game ends when the save is done";
    keeper.finish(table, [&](const std::string& message) {
        told_.push_back(message);
        if (message == finishing) {
            releaseTheLock(); // the other game's save ends
        }
    });
    EXPECT_NE(std::find(told_.begin(), told_.end(), finishing), told_.end());
    HighScoreTable saved;
    ASSERT_TRUE(ScoreFile(file()).load(saved).ok);
    EXPECT_EQ(saved.name(2, 0), "Kati");
}

// A win whose save failed is tried once more as the game ends, and one that still cannot be saved
// is said to be lost.
TEST_F(ScoreKeeperTest, WinsWhoseSaveFailedAreTriedOnceMoreAtTheEnd) {
    for (const bool folderAppears : {true, false}) {
        SCOPED_TRACE(folderAppears ? "saved at the end" : "never saved");
        told_.clear();
        const fs::path later = folder_ / (folderAppears ? "later" : "never");
        ScoreKeeper keeper(later / ScoreFileName, false);
        HighScoreTable table;
        keeper.load(table);
        keeper.recordWin(table, 1, "Kati", "00:01", collector());
        keeper.recordWin(table, 1, "Lili", "00:02", collector());
        ASSERT_EQ(told_.size(), 2u);
        EXPECT_NE(told_[0].find("cannot save the scores"), std::string::npos) << told_[0];
        EXPECT_EQ(table.name(1, 1), "Lili");
        if (folderAppears) {
            fs::create_directory(later);
        }
        told_.clear();
        keeper.finish(table, collector());
        const std::string path = (later / ScoreFileName).string();
        ASSERT_GE(told_.size(), 1u);
        EXPECT_EQ(told_[0], path + ": trying once more to save 2 wins not yet saved before the "
                                   "game ends");
        if (folderAppears) {
            EXPECT_EQ(told_.size(), 1u);
            HighScoreTable saved;
            ASSERT_TRUE(ScoreFile(later / ScoreFileName).load(saved).ok);
            EXPECT_EQ(saved.name(1, 0), "Kati");
            EXPECT_EQ(saved.name(1, 1), "Lili");
        } else {
            EXPECT_EQ(told_.back(), path + ": 2 wins were not saved");
        }
    }
}

} // namespace
} // namespace plix
