#include "scores/score_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t EntrySize = 512;

Bytes randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(generator());
    }
    return bytes;
}

Bytes withLength(std::uint32_t length, const Bytes& body) {
    Bytes bytes(4 + body.size());
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(length >> (8 * i));
    }
    std::copy(body.begin(), body.end(), bytes.begin() + 4);
    return bytes;
}

Bytes prefix(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

Bytes tableBytes(const HighScoreTable& table) {
    const ScoreFileBytes file = scoreFileBytes(table);
    return Bytes(file.begin() + 4, file.end());
}

// The first `count` bytes of body, then the rest of `after`.
Bytes spliced(const Bytes& body, std::size_t count, const Bytes& after) {
    Bytes bytes = prefix(body, count);
    bytes.insert(bytes.end(), after.begin() + static_cast<std::ptrdiff_t>(count), after.end());
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "plix-scores-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / ScoreFileName; }
    fs::path beside(const std::string& name) const { return folder_ / name; }

    std::set<std::string> folderContents() const {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(folder_)) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
};

TEST_F(ScoreFileTest, FirstWinWithoutAFileWritesTheWholeTable) {
    ScoreFile scores(file());
    HighScoreTable table;
    const ScoreFileReport loaded = scores.load(table);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.message, "");
    EXPECT_TRUE(table == defaultScoreTable());
    EXPECT_TRUE(folderContents().empty()) << "loading writes nothing";

    ASSERT_EQ(insertScore(table, 1, "Kati", "01:59"), 0);
    const ScoreFileReport saved = scores.save(table);
    EXPECT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.message, "");
    const Bytes written = readFile(file());
    ASSERT_EQ(written.size(), 4u + 20480u);
    EXPECT_EQ(prefix(written, 4), (Bytes{0x00, 0x50, 0x00, 0x00})) << "20480, little-endian";
    EXPECT_EQ(folderContents(), std::set<std::string>{ScoreFileName});

    HighScoreTable reloaded;
    EXPECT_TRUE(ScoreFile(file()).load(reloaded).ok);
    EXPECT_TRUE(reloaded == table);
}

TEST_F(ScoreFileTest, HandMadeFileSurvivesLoadAndSaveByteForByte) {
    // Every byte random, including the ones after each text, except one entry set by hand
    // where the layout puts game 3, place 7.
    Bytes body = randomBytes(20480, 7);
    const std::size_t at = 3 * 5120 + 7 * 512;
    const std::string name = "M\xE1ria", time = "07:31";
    body[at] = static_cast<unsigned char>(name.size());
    std::memcpy(&body[at + 1], name.data(), name.size());
    body[at + 256] = static_cast<unsigned char>(time.size());
    std::memcpy(&body[at + 257], time.data(), time.size());
    const Bytes original = withLength(20480, body);
    writeFile(file(), original);

    ScoreFile scores(file());
    HighScoreTable table;
    const ScoreFileReport loaded = scores.load(table);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(table.name(3, 7), name);
    EXPECT_EQ(table.time(3, 7), time);
    EXPECT_EQ(table.name(0, 0).size(), body[0]);

    ASSERT_TRUE(scores.save(table).ok);
    EXPECT_EQ(readFile(file()), original);
}

struct DamagedCase {
    const char* label;
    Bytes file;
    Bytes expectedTable;
    const char* reason;
};

TEST_F(ScoreFileTest, DamagedFileIsReportedReadAsFarAsItGoesAndLeftAlone) {
    const Bytes defaults = tableBytes(defaultScoreTable());
    const Bytes empty(20480, 0);
    const Bytes body = randomBytes(20480, 11);
    const Bytes noise = randomBytes(7000, 12); // its length field is far above 20480
    const std::size_t cut = 3 * EntrySize + 100;
    const DamagedCase cases[] = {
        {"empty file", {}, defaults, "the file is empty"},
        {"2 bytes", {0x00, 0x50}, defaults, "too few for its length field"},
        {"huge length field", withLength(0xFFFFFFFF, body), body, "says 4294967295 bytes"},
        {"length field 1000", withLength(1000, body), spliced(body, 1000, empty),
         "says 1000 bytes"},
        {"body ends inside entry 3", withLength(20480, prefix(body, cut)),
         spliced(body, 3 * EntrySize, defaults), "ends after 1636 of the 20480 bytes"},
        {"random bytes", noise,
         spliced(Bytes(noise.begin() + 4, noise.end()), (7000 - 4) / EntrySize * EntrySize,
                 defaults),
         "ends after 6996 of the"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(file(), c.file);
        HighScoreTable table;
        const ScoreFileReport report = ScoreFile(file()).load(table);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.message.find(file().string() + ": the score file is damaged ("),
                  std::string::npos)
            << report.message;
        EXPECT_NE(report.message.find(c.reason), std::string::npos) << report.message;
        EXPECT_NE(report.message.find("kept as plixhigh.scr.bad when the next win is saved"),
                  std::string::npos)
            << report.message;
        EXPECT_EQ(tableBytes(table), c.expectedTable);
        EXPECT_EQ(readFile(file()), c.file) << "the file stays as it was until the next save";
        EXPECT_EQ(folderContents(), std::set<std::string>{ScoreFileName});
    }
}

TEST_F(ScoreFileTest, FileWithoutReadPermissionGivesTheDefaultsAndIsReported) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file without read permission";
    }
    writeFile(file(), tableBytes(defaultScoreTable()));
    fs::permissions(file(), fs::perms::none);
    HighScoreTable table;
    const ScoreFileReport report = ScoreFile(file()).load(table);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find("cannot be read (Permission denied); it is kept as"),
              std::string::npos)
        << report.message;
    EXPECT_TRUE(table == defaultScoreTable());
}

TEST_F(ScoreFileTest, NextSaveKeepsTheDamagedFileUnderAFreeName) {
    const Bytes damaged = {0x01, 0x02};
    const char* keptNames[] = {"plixhigh.scr.bad", "plixhigh.scr.bad.1", "plixhigh.scr.bad.2"};
    for (int earlier = 0; earlier < 3; ++earlier) {
        SCOPED_TRACE(keptNames[earlier]);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        for (int i = 0; i < earlier; ++i) {
            writeFile(beside(keptNames[i]), {static_cast<unsigned char>(i)});
        }
        writeFile(file(), damaged);

        ScoreFile scores(file());
        HighScoreTable table;
        const ScoreFileReport loaded = scores.load(table);
        EXPECT_NE(loaded.message.find(std::string("kept as ") + keptNames[earlier] + " when"),
                  std::string::npos)
            << loaded.message;
        insertScore(table, 0, "Kati", "01:00");
        const ScoreFileReport saved = scores.save(table);
        EXPECT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(saved.message, "") << "the load report already named the kept file";
        EXPECT_EQ(readFile(beside(keptNames[earlier])), damaged);
        for (int i = 0; i < earlier; ++i) {
            EXPECT_EQ(readFile(beside(keptNames[i])), Bytes{static_cast<unsigned char>(i)});
        }
        const ScoreFileBytes expected = scoreFileBytes(table);
        EXPECT_EQ(readFile(file()), Bytes(expected.begin(), expected.end()));

        ASSERT_TRUE(scores.save(table).ok);
        EXPECT_EQ(folderContents().size(), static_cast<std::size_t>(earlier + 2))
            << "the file is kept once";
    }
}

TEST_F(ScoreFileTest, FolderInThePlaceOfTheFileGivesTheDefaultsAndIsKeptWithItsContents) {
    fs::create_directory(file());
    writeFile(file() / "note.txt", {'h', 'i'});
    ScoreFile scores(file());
    HighScoreTable table;
    const ScoreFileReport loaded = scores.load(table);
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.message.find("cannot be read (it is a folder); it is kept as"),
              std::string::npos)
        << loaded.message;
    EXPECT_TRUE(table == defaultScoreTable());

    ASSERT_TRUE(scores.save(table).ok);
    EXPECT_EQ(readFile(beside("plixhigh.scr.bad/note.txt")), (Bytes{'h', 'i'}));
    EXPECT_EQ(readFile(file()).size(), ScoreFileSize);
}

// Saves `table` in a child process that may write at most 8 bytes to any file; returns the
// child's exit code: 0 when the save reported its failure, 1 when it claimed success.
int saveUnderFileSizeLimit(ScoreFile& scores, const HighScoreTable& table) {
    const pid_t child = ::fork();
    if (child == 0) {
        ignoreFileSizeSignal();
        const rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const ScoreFileReport report = scores.save(table);
        const bool reported =
            !report.ok && report.message.find("cannot save the scores (File too "
                                              "large); the file is unchanged") != std::string::npos;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ScoreFileTest, FailedSaveLeavesTheOldFileAndNoTemporaryBehind) {
    const Bytes intact = withLength(20480, randomBytes(20480, 21));
    const Bytes damaged = withLength(20480, randomBytes(700, 22));
    for (const Bytes& old : {intact, damaged}) {
        SCOPED_TRACE(old.size() == intact.size() ? "intact file" : "damaged file");
        writeFile(file(), old);
        ScoreFile scores(file());
        HighScoreTable table;
        scores.load(table);
        insertScore(table, 0, "Kati", "00:01");

        EXPECT_EQ(saveUnderFileSizeLimit(scores, table), 0);
        EXPECT_EQ(readFile(file()), old);
        EXPECT_EQ(folderContents(), std::set<std::string>{ScoreFileName});

        // Without the limit the same save goes through.
        ASSERT_TRUE(scores.save(table).ok);
        HighScoreTable reloaded;
        ASSERT_TRUE(ScoreFile(file()).load(reloaded).ok);
        EXPECT_TRUE(reloaded == table);
        fs::remove(file());
        fs::remove(beside("plixhigh.scr.bad"));
    }
}

} // namespace
} // namespace plix
