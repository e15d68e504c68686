/*
 * Checks how changed files in a folder are copied to a browser-style store, using a real temporary
 * folder and a store held in memory. A test saves files, calls markAllKept to take the present
 * state as already stored, then changes the folder and calls keepChanged, which stands for one
 * tick. What reached the store, how often it was tried and what was written to the report stream
 * are then compared.
 */
#include "platform/web/kept_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

// Stands in for the browser's storage: it remembers contents by name and can be told to refuse.
class RecordingStore final : public FileStore {
public:
    bool store(std::string_view name, std::span<const std::uint8_t> bytes,
               std::string& error) override {
        // Counted before the refusal check, so refused calls count too and a needless retry
        // becomes visible.
        ++attempts;
        if (refuse) {
            error = "the storage is full";
            return false;
        }
        // Copies both name and bytes, since the view and the span only refer to memory of the
        // caller.
        kept[std::string(name)] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    // Erasing an unknown name does nothing, and removals are not counted as attempts.
    void remove(std::string_view name) override { kept.erase(std::string(name)); }
    std::map<std::string, std::string> kept;
    int attempts = 0;
    bool refuse = false;
};

class KeptFilesTest : public testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder. Every
    // test builds its own fixture, and the destructor deletes the folder, so none sees another's
    // files.
    KeptFilesTest()
        : folder_(fs::temp_directory_path() / ("plix-kept-" + std::to_string(getpid()))) {
        fs::create_directories(folder_);
    }
    ~KeptFilesTest() override { fs::remove_all(folder_); }

    // Writes a new file and renames it over the old one, as the game saves.
    void save(const std::string& name, const std::string& bytes) {
        const fs::path temporary = folder_ / (name + ".tmp");
        // The temporary stream is flushed and closed at the end of this statement; the rename must
        // come after that, or a half-written file could appear under the final name.
        std::ofstream(temporary, std::ios::binary) << bytes;
        fs::rename(temporary, folder_ / name);
    }

    fs::path folder_;
};

TEST_F(KeptFilesTest, KeepsEachSaveOfTheScoreAndSettingsFilesAndNothingElse) {
    save("plixhigh.scr", "from the storage");
    RecordingStore store;
    std::ostringstream report;
    KeptFiles kept(folder_, {"plixhigh.scr", "plix.cfg"}, store, report);
    // Without this call the file saved above would count as new and be stored at the first tick.
    kept.markAllKept();
    kept.keepChanged();
    EXPECT_EQ(store.attempts, 0) << "what the storage handed in is not stored again";

    save("plixhigh.scr", "first win");
    save("other.txt", "not ours");
    kept.keepChanged();
    // A second tick with no save between must not store anything.
    kept.keepChanged();
    save("plixhigh.scr", "second win"); // the same size, within the same second
    save("plixhigh.scr.bad", "damaged");
    save("plix.cfg", "name=Kati\n");
    kept.keepChanged();
    // One attempt for "first win", then three at the last tick: "second win", the settings and the
    // ".bad" file. The last is kept although only "plixhigh.scr" was listed.
    EXPECT_EQ(store.attempts, 4);
    EXPECT_EQ(store.kept["plix.cfg"], "name=Kati\n");
    EXPECT_EQ(store.kept["plixhigh.scr"], "second win");
    EXPECT_EQ(store.kept["plixhigh.scr.bad"], "damaged");
    EXPECT_FALSE(store.kept.contains("other.txt"));
    EXPECT_EQ(report.str(), "");
}

TEST_F(KeptFilesTest, ARefusedSaveIsReportedAndTheNextOneTriesAgain) {
    RecordingStore store;
    std::ostringstream report;
    KeptFiles kept(folder_, {"plixhigh.scr", "plix.cfg"}, store, report);
    kept.markAllKept();
    store.refuse = true;
    save("plixhigh.scr", "first win");
    kept.keepChanged();
    kept.keepChanged();
    EXPECT_EQ(store.attempts, 1) << "a refused file is not retried at every tick";
    // Two ticks have passed, yet the message appears once: the refusal is reported per change, not
    // per tick.
    EXPECT_EQ(report.str(), "plix: plixhigh.scr cannot be kept in the browser's storage (the "
                            "storage is full); it stays in this page while it is open, and its "
                            "next change tries again\n");
    store.refuse = false;
    save("plixhigh.scr", "second win");
    kept.keepChanged();
    EXPECT_EQ(store.kept["plixhigh.scr"], "second win");
}

// A kept file that the game removed (a won game in progress) leaves the storage too.
TEST_F(KeptFilesTest, AFileTheGameRemovedIsForgotten) {
    save("plix.game", "halfway");
    RecordingStore store;
    std::ostringstream report;
    KeptFiles kept(folder_, {"plix.game"}, store, report);
    kept.markAllKept();
    // Put in directly rather than through store(), because markAllKept only notes the folder's
    // state and sends nothing.
    store.kept["plix.game"] = "halfway"; // as the storage handed it in
    fs::remove(folder_ / "plix.game");
    kept.keepChanged();
    EXPECT_TRUE(store.kept.empty());
    // Forgetting the file must not bar its name: a new file under it is stored again.
    save("plix.game", "the next game");
    kept.keepChanged();
    EXPECT_EQ(store.kept["plix.game"], "the next game");
}

} // namespace
} // namespace plix
