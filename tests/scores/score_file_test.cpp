/*
 * Exercises loading and saving of a score file against real files, in a temporary folder made
 * fresh for each test. The helpers near the top build file images byte by byte, so a test can
 * write a sound or spoiled file, run a load and a recorded win, and compare the table, the
 * message, the bytes and the folder's contents with what it expects. Cases that need a resource
 * limit, another user or several games at once fork children, which report through their exit
 * codes because a gtest failure in a child never reaches the parent. Cases that kill or fail a
 * system call run the probe program under strace: one clean run finds the call's number, the
 * folder is reset, and the run is repeated with the fault.
 */
#include "scores/score_file.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace plix {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// The layout the tests build by hand: after a 4-byte length come 40 entries of this size, ten for
// each game. In an entry, byte 0 is the name's length, bytes 1 to 255 hold the name, byte 256 is
// the time's length and bytes 257 to 511 hold the time. Offsets such as 256 and 257 below rest on
// this.
constexpr std::size_t EntrySize = 512;

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on every run and
// platform, and a failure can be repeated.
Bytes randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(generator());
    }
    return bytes;
}

// The length is written as given, not taken from the body, so a test can make the two disagree.
// The lowest byte goes first: 20480 is 0x5000 and becomes 00 50 00 00.
Bytes withLength(std::uint32_t length, const Bytes& body) {
    Bytes bytes(4 + body.size());
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(length >> (8 * i));
    }
    std::copy(body.begin(), body.end(), bytes.begin() + 4);
    return bytes;
}

// The count must not exceed the size of the bytes, since the end iterator is computed without a
// check.
Bytes prefix(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

// The table as it is stored but without the 4-byte length field, so that withLength can put a
// right or a wrong one before it.
Bytes tableBytes(const HighScoreTable& table) {
    const ScoreFileBytes file = scoreFileBytes(table);
    return Bytes(file.begin() + 4, file.end());
}

// The stream is a temporary that is destroyed at the end of the statement, which flushes and
// closes the file before the caller goes on to load it. An existing file is truncated first.
void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The result is cut at 31 characters, as snprintf keeps the last byte of the buffer for the
// terminator. The names and times built with it here are far shorter.
template <typename... Values> std::string formatted(const char* format, Values... values) {
    char text[32];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A table whose every entry was won: game g, place r holds "P<g><r>" at <g><r>:30.
HighScoreTable playedTable() {
    // Within a game the times rise with the place, 10:30, 11:30 and so on to 19:30 for game 1, so
    // the table is already in winning order. A win at 00:01 goes ahead of all of them, and game
    // 0's fastest is 00:30.
    HighScoreTable table;
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            const std::string name = formatted("P%d%d", game, place);
            const std::string time = formatted("%d%d:30", game, place);
            ScoreEntry& entry = table.entry(game, place);
            entry.nameLength = static_cast<std::uint8_t>(name.size());
            std::copy(name.begin(), name.end(), entry.nameBytes.begin());
            entry.timeLength = static_cast<std::uint8_t>(time.size());
            std::copy(time.begin(), time.end(), entry.timeBytes.begin());
        }
    }
    return table;
}

// The names and times of a table, which is what a player sees of it.
std::vector<std::string> results(const HighScoreTable& table) {
    // The texts run game by game, so game g, place r is at index g * 10 + r. Expected lists are
    // patched by that index, which is also the entry's number in the file.
    std::vector<std::string> texts;
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            texts.push_back(std::string(table.name(game, place)) + " " +
                            std::string(table.time(game, place)));
        }
    }
    return texts;
}

// The first `count` entries of `first`, the rest of `rest`.
std::vector<std::string> resultsSpliced(const HighScoreTable& first, std::size_t count,
                                        const HighScoreTable& rest) {
    // Starts from the full list of the rest and overwrites its head, so the result has 40 texts
    // whatever the count. The count may be 0 to 40; with 2, entries 0 and 1 come from the first
    // table and entries 2 to 39 from the other.
    std::vector<std::string> texts = results(rest);
    const std::vector<std::string> head = results(first);
    std::copy_n(head.begin(), count, texts.begin());
    return texts;
}

// Stream buffer iterators take the bytes raw, without skipping white space. A file that cannot be
// opened gives no bytes, so a comparison with expected content fails instead of throwing.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a folder of its own, so what a save leaves behind can be checked by listing the
// whole folder, and tests running at once do not meet.
class ScoreFileTest : public ::testing::Test {
public:
    // Public and static because the helper that saves under a file size limit is a free function
    // and lists the folder from a child process. Only names are compared, as a sorted set, since a
    // directory is listed in no fixed order.
    static std::set<std::string> contentsOf(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(folder)) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a modifiable
        // string, and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "plix-scores-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / ScoreFileName; }
    fs::path beside(const std::string& name) const { return folder_ / name; }

    std::set<std::string> folderContents() const { return contentsOf(folder_); }

    // The score file and the lock file the saves leave beside it.
    static std::set<std::string> savedFolder(std::initializer_list<std::string> others = {}) {
        std::set<std::string> names{ScoreFileName, std::string(ScoreFileName) + ".lock"};
        names.insert(others.begin(), others.end());
        return names;
    }

    // Several tests delete and recreate this folder between their cases to start from nothing; the
    // path stays the same, so file() and beside() remain valid.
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

    const ScoreFileReport saved = scores.recordWin(table, 1, "Kati", "01:59");
    EXPECT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.message, "");
    EXPECT_EQ(table.name(1, 0), "Kati");
    EXPECT_EQ(table.time(1, 0), "01:59");
    const Bytes written = readFile(file());
    ASSERT_EQ(written.size(), 4u + 20480u);
    EXPECT_EQ(prefix(written, 4), (Bytes{0x00, 0x50, 0x00, 0x00})) << "20480, little-endian";
    EXPECT_EQ(folderContents(), savedFolder());
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the file is expected to have 0666 & ~022, which is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(file()).permissions()), 0666 & ~mask)
        << "a new file takes the umask's permissions";

    // A second ScoreFile reads from the disk, so this compares what was really written with the
    // table in memory rather than the table with itself.
    HighScoreTable reloaded;
    EXPECT_TRUE(ScoreFile(file()).load(reloaded).ok);
    EXPECT_TRUE(reloaded == table);
}

TEST_F(ScoreFileTest, HandMadeFileSurvivesLoadAndSaveByteForByte) {
    // Every byte random, including the ones after each text, except the times, which are whole
    // minutes, and one entry set by hand where the layout puts game 3, place 7.
    Bytes body = randomBytes(20480, 7);
    // Without a valid time an entry counts as damaged, so each one gets a length of 5 and a time
    // from 00:00 to 09:00. These rise within each game, which keeps the ten places in order, while
    // names and unused bytes stay random.
    for (std::size_t entry = 0; entry < 40; ++entry) {
        const std::string time = formatted("0%zu:00", entry % 10);
        body[entry * EntrySize + 256] = 5;
        std::memcpy(&body[entry * EntrySize + 257], time.data(), time.size());
    }
    // 3 * 5120 + 7 * 512 is 18944, the start of entry 37. The loop gave it 07:00 with a length of
    // 5, so only the name's length and the two texts are written again; 07:31 still lies between
    // its neighbours 06:00 and 08:00.
    const std::size_t at = 3 * 5120 + 7 * 512;
    // The name holds a byte above 0x7F that is not valid UTF-8 here, so the load has to carry
    // names as bytes and not decode them.
    const std::string name = "M\xE1ria", time = "07:31";
    body[at] = static_cast<unsigned char>(name.size());
    std::memcpy(&body[at + 1], name.data(), name.size());
    std::memcpy(&body[at + 257], time.data(), time.size());
    const Bytes original = withLength(20480, body);
    writeFile(file(), original);
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);

    ScoreFile scores(file());
    HighScoreTable table;
    const ScoreFileReport loaded = scores.load(table);
    ASSERT_TRUE(loaded.ok) << loaded.message;
    EXPECT_EQ(table.name(3, 7), name);
    EXPECT_EQ(table.time(3, 7), time);
    // A random length byte can be anything up to 255, which is also the room for the name, so each
    // value is a usable length and is taken as it stands.
    EXPECT_EQ(table.name(0, 0).size(), body[0]);

    // A win slower than every entry changes nothing, though the file is written again.
    ASSERT_TRUE(scores.recordWin(table, 3, "Lassú", "59:59").ok);
    EXPECT_EQ(readFile(file()), original);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read)
        << "the new file keeps the old one's permissions";
}

// One spoiled file with what a load should make of it: the 40 results left in the table and a
// fragment that the message must contain.
struct DamagedCase {
    const char* label;
    Bytes file;
    std::vector<std::string> expected;
    const char* reason;
};

// The bytes of `table` with the times of some entries (numbered 0 ... 39) replaced.
Bytes withTimes(const HighScoreTable& table,
                std::initializer_list<std::pair<std::size_t, std::string>> times) {
    // Only the length byte and the new text are overwritten. A shorter time leaves the tail of the
    // old one behind it, and an empty time only sets the length to 0, so the reader has to go by
    // the length and not by the bytes that follow.
    Bytes body = tableBytes(table);
    for (const auto& [entry, time] : times) {
        body[entry * EntrySize + 256] = static_cast<unsigned char>(time.size());
        std::copy(time.begin(), time.end(),
                  body.begin() + static_cast<std::ptrdiff_t>(entry * EntrySize + 257));
    }
    return body;
}

TEST_F(ScoreFileTest, DamagedFileIsReportedReadAsFarAsItGoesAndLeftAlone) {
    const HighScoreTable played = playedTable();
    const HighScoreTable defaults = defaultScoreTable();
    const Bytes body = tableBytes(played);
    const Bytes noise = randomBytes(7000, 12); // its length field is far above 20480
    // 3 * 512 + 100 is 1636: entries 0, 1 and 2 are complete and entry 3 breaks off inside its
    // name, before its time at byte 256, so it must come from the defaults.
    const std::size_t cut = 3 * EntrySize + 100;
    // Times that are not mm:ss, as the clock writes them, could sort before every real one.
    const Bytes badTimes = withTimes(played, {{0, ""},
                                              {11, "1:00"},
                                              {12, "60:60"},
                                              {13, "00:0a"},
                                              {14, std::string("\0\0:00", 5)},
                                              {15, "001:00"}});
    // A bad time costs only its own entry, which falls back to the default for the same place.
    // Entries 0 and 11 to 15 are replaced and the other 34 keep what was played.
    std::vector<std::string> badTimesExpected = results(played);
    for (const std::size_t entry : {0, 11, 12, 13, 14, 15}) {
        badTimesExpected[entry] = results(defaults)[entry];
    }
    // The lengths are chosen around the entry borders. With 1000, entry 1 starts at 512 and its
    // time ends at byte 773, so only unused bytes are lost and it is still read. With 2000, entry
    // 3 starts at 1536 and its time ends at 1797, so four entries are read. A length field that is
    // too large does no harm when all 20480 bytes are there.
    const DamagedCase cases[] = {
        {"empty file", {}, results(defaults), "the file is empty"},
        {"1 byte", {0x00}, results(defaults), "it holds 1 byte, too few for its length field"},
        {"2 bytes", {0x00, 0x50}, results(defaults), "it holds 2 bytes, too few for its length"},
        {"length field 1", withLength(1, body), resultsSpliced(played, 0, defaults),
         "its length field says 1 byte instead of 20480"},
        {"zeroed file", Bytes(ScoreFileSize, 0), results(defaults),
         "its length field says 0 bytes instead of 20480)"},
        {"zeroed table", withLength(20480, Bytes(20480, 0)), results(defaults),
         "(40 entries have no time in mm:ss form)"},
        {"huge length field", withLength(0xFFFFFFFF, body), results(played),
         "says 4294967295 bytes"},
        {"length field 1000: entries 0 and 1 read, 1 without its unused bytes",
         withLength(1000, body), resultsSpliced(played, 2, defaults), "says 1000 bytes"},
        {"body ends inside entry 3", withLength(20480, prefix(body, cut)),
         resultsSpliced(played, 3, defaults), "ends after 1636 of the 20480 bytes"},
        {"times not in mm:ss form", withLength(20480, badTimes), badTimesExpected,
         "(6 entries have no time in mm:ss form)"},
        {"one empty time after a short length field",
         withLength(2000, withTimes(played, {{1, ""}})),
         [&] {
             // Entries 0 to 3 fit into 2000 bytes, but entry 1 has an empty time, so its default
             // takes its place. Both troubles have to appear in one message.
             std::vector<std::string> expected = resultsSpliced(played, 4, defaults);
             expected[1] = results(defaults)[1];
             return expected;
         }(),
         "says 2000 bytes instead of 20480, and 1 entry has no time in mm:ss form)"},
        {"random bytes", noise, results(defaults), "ends after 6996 of the"},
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
        EXPECT_EQ(results(table), c.expected);
        // A load only reports. The damaged file is neither moved nor rewritten, and the folder
        // still holds nothing else, not even a lock file.
        EXPECT_EQ(readFile(file()), c.file) << "the file stays as it was until the next save";
        EXPECT_EQ(folderContents(), std::set<std::string>{ScoreFileName});
    }
}

TEST_F(ScoreFileTest, FileWithoutReadPermissionIsReportedAndNeverTakenForDamage) {
    // Root passes permission checks, so the open would succeed and there would be nothing to test.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file without read permission";
    }
    const Bytes original = withLength(20480, tableBytes(playedTable()));
    writeFile(file(), original);
    fs::permissions(file(), fs::perms::none);
    ScoreFile scores(file());
    HighScoreTable table;
    const ScoreFileReport report = scores.load(table);
    EXPECT_FALSE(report.ok);
    EXPECT_NE(report.message.find("cannot be read (Permission denied); it is left as it is"),
              std::string::npos)
        << report.message;
    EXPECT_TRUE(table == defaultScoreTable());

    // The save has to read the file before it replaces it, so an unreadable file stops the save.
    // Replacing it all the same would be possible in a writable folder and would lose the records
    // in it.
    const ScoreFileReport saved = scores.recordWin(table, 0, "Kati", "00:01");
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("cannot save the scores (it cannot be read: Permission denied); "
                                 "the file is unchanged"),
              std::string::npos)
        << saved.message;
    EXPECT_EQ(table.name(0, 0), "Kati") << "the win stays in the table";
    // The permissions come back first, since the test itself has to read the file to see that it
    // is unchanged.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file()), original);
    EXPECT_EQ(folderContents(), savedFolder()) << "nothing kept as .bad";

    // The failed load left this table with defaults, yet P10 is found again below: a save reads
    // the file anew and adds the pending wins to what it holds, instead of writing the table in
    // memory over it.
    ASSERT_TRUE(scores.recordWin(table, 0, "Lili", "00:02").ok) << "the next win saves both";
    HighScoreTable reloaded;
    ASSERT_TRUE(ScoreFile(file()).load(reloaded).ok);
    EXPECT_EQ(reloaded.name(0, 0), "Kati");
    EXPECT_EQ(reloaded.name(0, 1), "Lili");
    EXPECT_EQ(reloaded.name(1, 0), "P10") << "the file's own records stay";
}

TEST_F(ScoreFileTest, NextSaveKeepsTheDamagedFileUnderAFreeName) {
    const Bytes damaged = {0x01, 0x02};
    const char* keptNames[] = {"plixhigh.scr.bad", "plixhigh.scr.bad.1", "plixhigh.scr.bad.2"};
    // The number of kept files already present picks the name: with none it is .bad, with one
    // .bad.1, with two .bad.2. Each earlier file holds its own number as its single byte, so
    // overwriting any of them would show.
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
        const ScoreFileReport saved = scores.recordWin(table, 0, "Kati", "01:00");
        EXPECT_TRUE(saved.ok) << saved.message;
        EXPECT_EQ(saved.message, "") << "the load report already named the kept file";
        EXPECT_EQ(readFile(beside(keptNames[earlier])), damaged);
        for (int i = 0; i < earlier; ++i) {
            EXPECT_EQ(readFile(beside(keptNames[i])), Bytes{static_cast<unsigned char>(i)});
        }
        const ScoreFileBytes expected = scoreFileBytes(table);
        EXPECT_EQ(readFile(file()), Bytes(expected.begin(), expected.end()));

        // After the first save the file is sound, so a second save must not keep another copy. The
        // count is the earlier files plus three: the newly kept one, the score file and the lock
        // file.
        ASSERT_TRUE(scores.recordWin(table, 0, "Kati", "01:01").ok);
        EXPECT_EQ(folderContents().size(), static_cast<std::size_t>(earlier + 3))
            << "the file is kept once, beside the score file and its lock file";
    }
}

// What lstat says of a path: its type, identity and last change, to tell that it was left alone.
std::string lstatOf(const fs::path& path) {
    // lstat looks at the path itself and does not follow a link. The inode number reveals a
    // replacement by a new file of the same name, and the change time reveals a write or a change
    // of permissions that leaves the type alone.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return "missing";
    }
    return std::to_string(status.st_mode) + " " + std::to_string(status.st_ino) + " " +
           std::to_string(status.st_ctim.tv_sec) + "." + std::to_string(status.st_ctim.tv_nsec);
}

// A score file, or where its links lead, that is not a regular file switches the records off:
// said once at start, never replaced, renamed or kept as .bad, nothing made beside it, and the
// wins stay in the table.
TEST_F(ScoreFileTest, ScoreFileThatIsNotARegularFileIsNeverWritten) {
    // The odd files live apart from the folder of links, so anything made beside a link can be
    // told from anything made beside what it leads to.
    const fs::path things = folder_ / "things";
    fs::create_directory(things);
    ASSERT_EQ(::mkfifo((things / "pipe").c_str(), 0644), 0);
    fs::create_directory(things / "folder");
    writeFile(things / "folder" / "note.txt", {'h', 'i'});
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (things / "socket").string();
    // sun_path is a small fixed array. The strict comparison leaves room for the terminating zero,
    // which is there because the whole address was zeroed before the path was copied in.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Making a device node needs privilege, so the two device node cases are added only for root.
    // The link to /dev/null covers a device for other users.
    const bool root = ::geteuid() == 0;
    if (root) { // the null device's own numbers, made here
        ASSERT_EQ(::mknod((things / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        const char* label;
        fs::path thing;   // what the score file is or leads to
        bool linked;      // through a symbolic link named as the score file
        const char* kind; // as the message says it
    };
    std::vector<Case> cases = {
        {"a link to /dev/null", "/dev/null", true, "a device"},
        {"a pipe", things / "pipe", false, "a pipe"},
        {"a link to a pipe", things / "pipe", true, "a pipe"},
        {"a socket", things / "socket", false, "a socket"},
        {"a folder", things / "folder", false, "a folder"},
        {"a link to a folder", things / "folder", true, "a folder"},
    };
    if (root) {
        cases.push_back({"a device node", things / "null", false, "a device"});
        cases.push_back({"a link to a device node", things / "null", true, "a device"});
    }
    const auto namesBeside = [](const fs::path& thing) {
        std::set<std::string> names;
        for (const auto& item : fs::directory_iterator(thing.parent_path())) {
            names.insert(item.path().filename().string());
        }
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path games = folder_ / "games";
        fs::create_directory(games);
        // Without a link the odd file itself is given as the score file, whatever its name. With a
        // link the score file has its usual name in a folder where nothing else exists.
        const fs::path name = c.linked ? games / ScoreFileName : c.thing;
        if (c.linked) {
            fs::create_symlink(c.thing, name);
        }
        // Taken before the first load, since both the load and the saves must leave the thing
        // alone. For a link this looks at the thing it leads to, not at the link.
        const std::string before = lstatOf(c.thing);
        const std::set<std::string> besideBefore = namesBeside(c.thing);

        ScoreFile scores(name);
        HighScoreTable table;
        const ScoreFileReport loaded = scores.load(table);
        EXPECT_EQ(loaded.message, name.string() + ": the score file " +
                                      (c.linked ? "leads to " + c.thing.string() + ", " : "is ") +
                                      c.kind + ": the high scores of this run are not saved");
        EXPECT_TRUE(table == defaultScoreTable());
        EXPECT_TRUE(scores.switchedOff());
        // Both wins have the same time. The one recorded first stays ahead, so Kati keeps place 0
        // and Lili comes after her. The saves report success without a message, although nothing
        // is written.
        for (const char* winner : {"Kati", "Lili"}) {
            const ScoreFileReport saved = scores.recordWin(table, 1, winner, "00:01");
            EXPECT_TRUE(saved.ok);
            EXPECT_EQ(saved.message, "") << "said once, at start";
        }
        EXPECT_EQ(table.name(1, 0), "Kati") << "the wins stay in the table";
        EXPECT_EQ(table.name(1, 1), "Lili");
        EXPECT_EQ(lstatOf(c.thing), before);
        EXPECT_EQ(namesBeside(c.thing), besideBefore) << "no lock, temporary or .bad beside it";
        if (c.linked) {
            EXPECT_EQ(contentsOf(games), std::set<std::string>{ScoreFileName});
        }
        // Removes the link and its folder but not what the link leads to, so the next case can use
        // the same things again.
        fs::remove_all(games);
    }
    EXPECT_EQ(readFile(things / "folder" / "note.txt"), (Bytes{'h', 'i'}));
    ::close(listening);

    // A regular file at start that a save finds replaced by a pipe is not written either.
    writeFile(file(), withLength(20480, tableBytes(playedTable())));
    ScoreFile scores(file());
    HighScoreTable table;
    ASSERT_TRUE(scores.load(table).ok);
    // The load saw a regular file, so the records are still switched on here. The save therefore
    // has to check the type again instead of relying on what the load found.
    fs::remove(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
    const std::string before = lstatOf(file());
    const ScoreFileReport saved = scores.recordWin(table, 0, "Kati", "00:01");
    EXPECT_NE(saved.message.find("is a pipe: the high scores of this run are not saved"),
              std::string::npos)
        << saved.message;
    EXPECT_EQ(lstatOf(file()), before);
    EXPECT_EQ(table.name(0, 0), "Kati");
}

// Records a win in a child process that may write at most 8 bytes to any file, then one more
// without the limit. The child's exit code: 0 when the first save reported its failure as
// `expected` and left the folder as it was, and the second saved both wins; 1 otherwise.
int winUnderFileSizeLimitThenWinAgain(ScoreFile& scores, HighScoreTable table,
                                      const std::string& expected) {
    // The limit and the signal setting belong to a process, so they are changed in a child and the
    // test process keeps its own. The child leaves with _exit, which runs no exit handlers and
    // does not print buffered test output a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        const fs::path folder = scores.path().parent_path();
        const auto before = ScoreFileTest::contentsOf(folder);
        // Empty bytes stand for no old file, and in that case only the folder listing is compared.
        const Bytes old = fs::exists(scores.path()) ? readFile(scores.path()) : Bytes{};
        // A write beyond the limit raises SIGXFSZ, whose default action ends the process. Once
        // that signal is ignored the write fails with EFBIG instead, which is the "File too large"
        // the messages are checked for.
        ignoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit goes down to 8 bytes. The hard limit stays, because a process
        // without privilege cannot raise it again and the second save needs the old limit back.
        const rlimit small{8, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const ScoreFileReport failed = scores.recordWin(table, 0, "Kati", "00:01");
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto after = ScoreFileTest::contentsOf(folder);
        // Even a failed save may leave its lock file, which is no part of the scores, so it is
        // taken out before the listings are compared.
        after.erase(std::string(ScoreFileName) + ".lock");
        const bool unchanged = after == before && (old.empty() || readFile(scores.path()) == old);

        // This win is slower than the one before, so the two must stand in places 0 and 1. That
        // holds only if the win of the failed save was kept in the table and written with this
        // one.
        const ScoreFileReport saved = scores.recordWin(table, 0, "Lili", "00:02");
        HighScoreTable reloaded;
        ScoreFile(scores.path()).load(reloaded);
        const bool reported = !failed.ok && failed.message.find(expected) != std::string::npos;
        const bool both = saved.ok && reloaded == table && table.name(0, 0) == "Kati" &&
                          table.name(0, 1) == "Lili";
        ::_exit(reported && unchanged && both ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by a signal gives 128 or more, so it cannot be mistaken for the child's own 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ScoreFileTest, FailedSaveLeavesTheOldFileAndNoTemporaryAndTheNextSaveKeepsTheWin) {
    const Bytes intact = withLength(20480, tableBytes(playedTable()));
    // The length field promises 20480 bytes but only 700 follow, so the first save meets a file
    // that it would have to keep as .bad. Its failure must leave no such copy either, since the
    // folder is compared as a whole.
    const Bytes damaged = withLength(20480, randomBytes(700, 22));
    struct Case {
        const char* label;
        std::optional<Bytes> old;
        const char* message;
    };
    const Case cases[] = {
        {"intact file", intact, "cannot be written: File too large); the file is unchanged"},
        {"damaged file", damaged, "cannot be written: File too large); the file is unchanged"},
        {"no file", std::nullopt,
         "cannot be written: File too large); no file was written, and the next win tries "
         "again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        if (c.old) {
            writeFile(file(), *c.old);
        }
        ScoreFile scores(file());
        HighScoreTable table;
        scores.load(table);
        EXPECT_EQ(winUnderFileSizeLimitThenWinAgain(scores, table, c.message), 0);
    }
}

TEST_F(ScoreFileTest, ZeroedOrEmptiedFileStillTakesTheNextWin) {
    struct Case {
        const char* label;
        Bytes start; // then grown with zeros to `size`
        std::uintmax_t size;
    };
    const Case cases[] = {
        {"zeroed", {}, ScoreFileSize},
        {"a sparse gigabyte", {}, std::uintmax_t{1} << 30},
        {"length field 100", withLength(100, {}), ScoreFileSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        writeFile(file(), c.start);
        // Growing a file this way fills it with zeros, and where the file system supports holes
        // the gigabyte takes almost no space. Each start leaves no complete entry with a valid
        // time, so the load gives the defaults alone.
        fs::resize_file(file(), c.size);

        ScoreFile scores(file());
        HighScoreTable table;
        EXPECT_FALSE(scores.load(table).ok);
        EXPECT_TRUE(table == defaultScoreTable());
        ASSERT_TRUE(scores.recordWin(table, 1, "Kati", "05:00").ok);

        HighScoreTable reloaded;
        const ScoreFileReport again = ScoreFile(file()).load(reloaded);
        EXPECT_TRUE(again.ok) << again.message;
        EXPECT_EQ(reloaded.name(1, 2), "Kati");
        EXPECT_EQ(reloaded.time(1, 2), "05:00");
        // The kept file has the full size of the damaged one, so it is kept whole and not just as
        // far as it was read.
        EXPECT_EQ(fs::file_size(beside("plixhigh.scr.bad")), c.size);
    }
}

// Runs `instances` processes that each load the file, wait for the others, then record their
// wins one after another as fast as they can.
void winAtOnce(const fs::path& file, int instances, int winsEach,
               const std::function<std::pair<std::string, std::string>(int, int)>& win) {
    // The pipe is a starting gate. Nobody writes to it: a child blocks in read until every write
    // end is closed, and then all children get end of file at about the same time. Each child
    // closes its own copy of the write end first, as otherwise its read would never return.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int instance = 0; instance < instances; ++instance) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            ScoreFile scores(file);
            HighScoreTable table;
            // Loading before the gate means that the tables in memory are out of date by the time
            // the saves run, which is the situation in which a save could drop another game's win.
            scores.load(table);
            char go = 0;
            [[maybe_unused]] const ssize_t ignored = ::read(start[0], &go, 1); // until all may go
            bool saved = true;
            for (int number = 0; number < winsEach; ++number) {
                const auto [name, time] = win(instance, number);
                // The save stands on the left of && so that it runs even after an earlier one
                // failed; the other way round, the remaining wins would be skipped.
                saved = scores.recordWin(table, 0, name, time).ok && saved;
            }
            ::_exit(saved ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Each child is waited for before the file is checked, so all saves are over and no process is
    // left unreaped.
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "instance " << child;
    }
}

TEST_F(ScoreFileTest, GamesWinningAtOnceInOneFolderKeepEveryWinThatBelongsInTheTopTen) {
    for (const int instances : {2, 4}) {
        SCOPED_TRACE(std::to_string(instances) + " games");
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        // Each game's wins are as fast as the others', so every one of them counts; names tell
        // them apart.
        const int winsEach = ScorePlaces / instances;
        // The seconds run from 10 to at most 39, so they have two digits without padding. Times
        // differ between wins as long as there are fewer than seven games: with two games, win 0
        // gives 00:10 and 00:11, and win 1 gives 00:17 and 00:18.
        const auto win = [](int instance, int number) {
            return std::pair<std::string, std::string>{
                formatted("G%dW%d", instance, number),
                formatted("00:%d", 10 + number * 7 + instance)};
        };
        for (int round = 0; round < 3; ++round) {
            winAtOnce(file(), instances, winsEach, win);
        }

        // The real order of the saves is unknown, but it does not matter: equal times occur only
        // when the same win returns in another round, and then the names are equal too. With two
        // games the ten best are three each of 00:10, 00:11 and 00:17 and one of 00:18.
        HighScoreTable expected = defaultScoreTable();
        for (int round = 0; round < 3; ++round) {
            for (int instance = 0; instance < instances; ++instance) {
                for (int number = 0; number < winsEach; ++number) {
                    const auto [name, time] = win(instance, number);
                    insertScore(expected, 0, name, time);
                }
            }
        }
        HighScoreTable saved;
        const ScoreFileReport loaded = ScoreFile(file()).load(saved);
        ASSERT_TRUE(loaded.ok) << loaded.message;
        EXPECT_EQ(results(saved), results(expected));
        EXPECT_EQ(folderContents(), savedFolder());
    }
}

// A process that waits until the test ends it, and the id of one that has ended.
struct Processes {
    pid_t alive = 0;
    pid_t gone = 0;
    int release[2] = {-1, -1};

    Processes() {
        // When the pipe cannot be made both ids stay 0, so the test must check the living one
        // before using either.
        if (::pipe(release) != 0) {
            return;
        }
        alive = ::fork();
        // The child closes its copy of the write end, so that the parent's copy is the last one
        // and closing it lets the read return.
        if (alive == 0) {
            ::close(release[1]);
            char byte = 0;
            [[maybe_unused]] const ssize_t ignored = ::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(release[0]);
        // This child ends at once and is then waited for. The wait matters: an ended process that
        // nobody has reaped still holds its id and would look alive to a check by signal.
        gone = ::fork();
        if (gone == 0) {
            ::_exit(0);
        }
        ::waitpid(gone, nullptr, 0);
    }
    // Closing the write end gives the waiting child end of file, and it exits. The order must stay
    // like this, as waiting first would block forever.
    ~Processes() {
        ::close(release[1]);
        ::waitpid(alive, nullptr, 0);
    }
};

// A temporary is removed, by a start-up or a save, only when the game writing it is gone or it
// is older than any save takes: a save without the lock may still be writing it.
TEST_F(ScoreFileTest, LeftTemporaryIsRemovedOnlyWhenItsWriterIsGone) {
    // Declared first so that the child outlives every check below; it ends only when this object
    // is destroyed.
    const Processes processes;
    ASSERT_GT(processes.alive, 0);
    const std::string alive = "plixhigh.scr.tmp-" + std::to_string(processes.alive) + "-0";
    const std::string aliveButOld = "plixhigh.scr.tmp-" + std::to_string(processes.alive) + "-1";
    const std::string gone = "plixhigh.scr.tmp-" + std::to_string(processes.gone) + "-0";
    const std::string mine = "plixhigh.scr.tmp-" + std::to_string(::getpid()) + "-3";
    // The number is larger than 64 bits can hold, so it can belong to no process, and its
    // temporary has to go like that of an ended one.
    const std::string noSuchProcess = "plixhigh.scr.tmp-99999999999999999999-0";
    const fs::path outside = folder_ / "outside";
    fs::create_directory(outside);
    writeFile(outside / "precious", {'p'});
    // Names that nearly fit the pattern of a temporary: no number, the second number missing,
    // another prefix, and something after the last number. They belong to others and must stay.
    const std::set<std::string> others = {"plixhigh.scr.tmp-x", "plixhigh.scr.tmp-1-",
                                          "other.tmp-1-1", "plixhigh.scr.tmp-1-1.png"};
    const auto leaveTemporaries = [&] {
        for (const std::string& name : {alive, aliveButOld, gone, mine, noSuchProcess}) {
            writeFile(beside(name), tableBytes(playedTable()));
        }
        // The living process's second temporary is 25 hours old. Its writer still runs, so only
        // its age can be the reason for removing it.
        const auto dayAndAHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(25);
        fs::last_write_time(beside(aliveButOld), dayAndAHourAgo);
        for (const std::string& name : others) {
            writeFile(beside(name), {'o'});
        }
        // The link has the name of an ended game's temporary. Removing the link is right, but
        // following it would destroy a file that has nothing to do with the scores.
        fs::create_symlink(outside / "precious",
                           beside("plixhigh.scr.tmp-" + std::to_string(processes.gone) + "-5"));
    };
    // Missing from this set are the old temporary, those of the ended and the impossible process,
    // and the link. The test's own temporary stays because this process is running.
    std::set<std::string> kept = {alive, mine, "outside"};
    kept.insert(others.begin(), others.end());

    leaveTemporaries();
    ScoreFile scores(file());
    HighScoreTable table;
    scores.load(table);
    EXPECT_EQ(folderContents(), kept) << "a start-up removes them, creating nothing";
    EXPECT_EQ(readFile(outside / "precious"), Bytes{'p'}) << "a link is removed, not followed";

    // Puts back all that the start-up removed. create_symlink throws when the name already exists,
    // so this also depends on the first link being gone.
    leaveTemporaries();
    ASSERT_TRUE(scores.recordWin(table, 0, "Kati", "01:00").ok);
    kept.insert({ScoreFileName, std::string(ScoreFileName) + ".lock"});
    EXPECT_EQ(folderContents(), kept) << "and so does a save";
    EXPECT_EQ(readFile(beside(alive)), tableBytes(playedTable()));
}

TEST_F(ScoreFileTest, LinkedScoreFileStaysALinkAndItsTargetIsSaved) {
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    const fs::path games = folder_ / "games";
    fs::create_directory(games);
    struct Case {
        const char* label;
        // A relative link is resolved from the folder that holds it, so ../shared leads from games
        // to shared wherever the test is run.
        fs::path link; // what the link holds
        bool targetExists;
    };
    const Case cases[] = {
        {"absolute link", shared / "scores.scr", true},
        {"relative link", "../shared/scores.scr", true},
        {"dangling link", shared / "scores.scr", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The target is removed by its own path, and remove on the link takes away the link alone.
        // The target's lock file from an earlier case stays, which the listing of shared below
        // allows for.
        fs::remove_all(shared / "scores.scr");
        fs::remove(games / ScoreFileName);
        if (c.targetExists) {
            writeFile(shared / "scores.scr", withLength(20480, tableBytes(playedTable())));
        }
        fs::create_symlink(c.link, games / ScoreFileName);

        ScoreFile scores(games / ScoreFileName);
        HighScoreTable table;
        ASSERT_TRUE(scores.load(table).ok);
        ASSERT_TRUE(scores.recordWin(table, 2, "Kati", "00:01").ok);

        // Renaming a new file onto the link's own path would turn it into a regular file and leave
        // the target old. The save has to resolve the link first and replace what it leads to.
        EXPECT_TRUE(fs::is_symlink(games / ScoreFileName));
        EXPECT_EQ(fs::read_symlink(games / ScoreFileName), c.link);
        HighScoreTable reloaded;
        ASSERT_TRUE(ScoreFile(shared / "scores.scr").load(reloaded).ok);
        EXPECT_EQ(reloaded.name(2, 0), "Kati");
        EXPECT_TRUE(reloaded == table);
        // The lock file lies beside the target and not beside the link, so games that reach one
        // score file through different links share one lock.
        EXPECT_EQ(contentsOf(shared), (std::set<std::string>{"scores.scr", "scores.scr.lock"}));
        EXPECT_EQ(contentsOf(games), std::set<std::string>{ScoreFileName});
    }

    // A link that leads to itself is reported, not followed forever.
    fs::remove(games / ScoreFileName);
    // The link holds its own name, so resolving it ends with ELOOP. The save has to pass this on
    // as an error rather than treat the file as missing and make a new one.
    fs::create_symlink(ScoreFileName, games / ScoreFileName);
    ScoreFile looped(games / ScoreFileName);
    HighScoreTable table;
    EXPECT_FALSE(looped.load(table).ok);
    const ScoreFileReport saved = looped.recordWin(table, 0, "Kati", "00:01");
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("cannot save the scores (Too many levels of symbolic links)"),
              std::string::npos)
        << saved.message;
}

// Runs a shell command; its status as the shell gives it (128 + n when killed by signal n).
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status)
                             : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

constexpr const char* TraceMarker = "getppid"; // the probe's first call of its own
// LeakSanitizer cannot work under a tracer, so a sanitized probe runs without it.
constexpr const char* Strace =
    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -qq";

// The system calls of `calls` that a probe makes, in the order made, each with how many calls of
// its kind came before it (start-up included), from one traced run.
std::vector<std::pair<std::string, int>>
probeCalls(const std::string& probe, const std::vector<std::string>& calls, const fs::path& log) {
    // The question mark tells strace to accept a call that the processor's system call table
    // lacks. Some platforms have openat but no open, and without the mark strace would refuse the
    // whole set.
    std::string set = TraceMarker;
    for (const std::string& call : calls) {
        set += ",?" + call;
    }
    EXPECT_EQ(
        shell(std::string(Strace) + " -o '" + log.string() + "' -e trace='" + set + "' " + probe),
        0);
    std::ifstream lines(log);
    std::map<std::string, int> counts;
    std::vector<std::pair<std::string, int>> made;
    // Becomes true at the marker. Calls before it come from the loader and the runtime, and a kill
    // there would test nothing about a save.
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(0, line.find('('));
        if (name == TraceMarker) {
            started = true;
        } else if (std::find(calls.begin(), calls.end(), name) != calls.end()) {
            // Calls are counted from the very start, since strace's when= counts that way too. If
            // start-up makes three openat calls, the first one after the marker is recorded as
            // number 4, and only when=4 hits it.
            const int number = ++counts[name];
            if (started) {
                made.emplace_back(name, number);
            }
        }
    }
    return made;
}

// A save killed at any of its system calls (strace kills it as it makes the call) leaves the
// score file whole, old or new, at every instant; the next save then records its own win, keeps a
// damaged file once, and leaves no temporary behind. A kill at a close is left out: it is the same
// instant as one at the call that follows.
TEST_F(ScoreFileTest, SaveKilledAtAnyStepLeavesTheOldFileOrTheNewOne) {
    // Tracing may be forbidden, as in some containers, or strace may not be installed. A trial run
    // on a trivial command finds out either.
    if (shell("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    const Bytes intact = withLength(20480, tableBytes(playedTable()));
    const Bytes damaged(ScoreFileSize, 0);
    struct Case {
        const char* label;
        std::optional<Bytes> old;
    };
    const Case cases[] = {{"intact file", intact}, {"damaged file", damaged}, {"no file", {}}};
    // Names a program may use for the same step, such as rename, renameat and renameat2, are all
    // listed, because the library and the platform decide which one is made. Those that the clean
    // run never makes lead to no kill.
    const std::vector<std::string> calls = {
        "open",   "openat", "read",     "write",     "fsync",  "fchmod",   "flock",      "link",
        "linkat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "getdents64", "mkdir"};
    // The log is kept outside the test's folder, which is emptied before each run and whose
    // listing must contain nothing but what the saves leave.
    const fs::path log = fs::temp_directory_path() / ("plix-strace-" + std::to_string(::getpid()));
    const std::string probe = "'" SCORE_SAVE_PROBE "' '" + file().string() + "' 0 Kati 00:01";
    for (const Case& c : cases) {
        // Each run has to begin with the same folder, both for the expected result and because the
        // number of each call depends on what the probe finds there.
        const auto reset = [&] {
            fs::remove_all(folder_);
            fs::create_directory(folder_);
            if (c.old) {
                writeFile(file(), *c.old);
            }
        };
        // Worked out in this process from the old bytes, with the same win as the probe's, so the
        // new file can be compared byte for byte.
        HighScoreTable afterWin;
        parseScoreFile(c.old.value_or(Bytes{}), afterWin);
        insertScore(afterWin, 0, "Kati", "00:01");
        const ScoreFileBytes expectedNew = scoreFileBytes(afterWin);
        const Bytes newBytes(expectedNew.begin(), expectedNew.end());

        reset();
        const auto made = probeCalls(probe, calls, log);
        // A trace that recorded nothing would leave the loop below without a round and the test
        // would pass unnoticed, so a minimum number of calls is required.
        EXPECT_GE(made.size(), 10u) << c.label;
        EXPECT_EQ(readFile(file()), newBytes) << c.label;
        for (const auto& [call, number] : made) {
            SCOPED_TRACE(std::string(c.label) + ", killed at " + call + " " +
                         std::to_string(number));
            reset();
            ASSERT_EQ(shell(std::string(Strace) + " -o /dev/null -e inject=" + call +
                            ":signal=KILL:when=" + std::to_string(number) + " " + probe +
                            " 2>/dev/null"),
                      128 + SIGKILL);
            // A missing file is accepted only where there was none before. For the damaged file
            // this means that it must stay under its own name until the new one takes its place,
            // even while a copy is kept as .bad.
            const bool whole = fs::exists(file()) ? readFile(file()) == newBytes ||
                                                        (c.old && readFile(file()) == *c.old)
                                                  : !c.old;
            EXPECT_TRUE(whole) << "the score file is neither the old one nor the new one";

            ScoreFile next(file());
            HighScoreTable table;
            next.load(table);
            ASSERT_TRUE(next.recordWin(table, 0, "Lili", "00:02").ok);
            // A kill after the file was replaced leaves Kati at 00:01 in place 0 and puts Lili at
            // 00:02 behind her. A kill before that leaves no Kati, and Lili is first.
            EXPECT_EQ(table.name(0, 0) == "Kati" ? table.name(0, 1) : table.name(0, 0), "Lili");
            std::set<std::string> expected = savedFolder();
            // A kill may come after the damaged file was kept but before the new one was in place.
            // The next save must recognise that copy, as a second one called .bad.1 would break
            // the comparison of the folder.
            if (c.old == damaged) {
                expected.insert("plixhigh.scr.bad");
                EXPECT_EQ(readFile(beside("plixhigh.scr.bad")), damaged);
            }
            EXPECT_EQ(folderContents(), expected);
        }
    }
    fs::remove(log);
}
// Starts the probe with `arguments` under `environment` (added to this process's), its standard
// output and error going to files; returns its id.
pid_t startProbe(const std::vector<std::string>& arguments,
                 const std::vector<std::pair<std::string, std::string>>& environment,
                 const fs::path& output, const fs::path& errors) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Set in the child only. LD_PRELOAD takes effect when a program is loaded, so it applies
        // to the probe after execv and not to this copy of the test.
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // execv wants pointers to non-const characters but does not change them, hence the casts.
        // The pointers refer to the strings in the arguments, which must live until the call, and
        // the list has to end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(SCORE_SAVE_PROBE)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(SCORE_SAVE_PROBE, argv.data());
        ::_exit(127);
    }
    return child;
}

// Waiting also reaps the child, so this may be called once for each id. As with the shell, a
// signal n gives 128 + n.
int exitStatusOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string textOf(const fs::path& path) {
    const Bytes bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The probe's environment for a slowed or lockless file system. The preloaded library comes
// before a sanitized probe's runtime, which the sanitizer is told to allow.
std::vector<std::pair<std::string, std::string>> slowedSaves(int fsyncDelayMs) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and the new one follows a colon, so a=1 becomes
    // a=1:verify_asan_link_order=0. When the variable is unset or empty the colon is left out.
    return {{"LD_PRELOAD", SLOW_SAVES},
            {"PLIX_TEST_FSYNC_DELAY_MS", std::to_string(fsyncDelayMs)},
            {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                 (asan != nullptr && *asan != '\0' ? ":" : "") +
                                 "verify_asan_link_order=0"}};
}

// Eight games, each a process of its own, record ten wins each at once in one folder while every
// flush to the disk is slowed down; each save waits for the lock in turn, however long it takes,
// so no save overwrites another's records. Each game's later wins are faster, and two games share
// each of the four tables, so the last five wins of every game make the final tables. The slower
// cases (250 and 500 ms, a few minutes) run with PLIX_STRESS=1 (`make stress`).
TEST_F(ScoreFileTest, GamesSavingAtOnceWithSlowFlushesLoseNoWin) {
    std::vector<int> delays = {0, 50};
    if (std::getenv("PLIX_STRESS") != nullptr) {
        delays.insert(delays.end(), {250, 500});
    }
    constexpr int Games = 8;
    constexpr int WinsEach = 10;
    // Eighty different times, one second apart. Game 3's win 5 is 119 - 43, which is 76 seconds or
    // 01:16. As no two are equal, the final tables do not depend on the order in which the games
    // get the lock.
    const auto winOf = [](int game, int number) {
        const int seconds = 119 - (number * Games + game); // 01:59 down to 00:40
        return std::pair<std::string, std::string>{
            formatted("G%dW%d", game, number), formatted("%02d:%02d", seconds / 60, seconds % 60)};
    };
    const fs::path logs = fs::temp_directory_path() / ("plix-probes-" + std::to_string(::getpid()));
    for (const int delay : delays) {
        SCOPED_TRACE("fsync slowed by " + std::to_string(delay) + " ms");
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        fs::create_directories(logs);
        std::vector<pid_t> games;
        // All games are started before any is waited for, so they compete for the lock. Games 0
        // and 4 write to table 0, games 1 and 5 to table 1, and so on.
        for (int game = 0; game < Games; ++game) {
            std::vector<std::string> arguments{file().string()};
            for (int number = 0; number < WinsEach; ++number) {
                const auto [name, time] = winOf(game, number);
                arguments.insert(arguments.end(), {std::to_string(game % ScoreGames), name, time});
            }
            auto environment = slowedSaves(delay);
            environment.emplace_back("PLIX_PROBE_TIMES", "1");
            games.push_back(startProbe(arguments, environment, logs / formatted("%d.out", game),
                                       logs / formatted("%d.err", game)));
        }
        long longest = 0;
        for (int game = 0; game < Games; ++game) {
            // Waiting in order of start loses nothing: a game that ended earlier keeps its status
            // until it is asked for.
            EXPECT_EQ(exitStatusOf(games[static_cast<std::size_t>(game)]), 0)
                << "game " << game << ": " << textOf(logs / formatted("%d.err", game));
            std::ifstream times(logs / formatted("%d.out", game));
            // The probe prints one number for each save, and reading stops at the end of the file.
            // The longest is printed for information and not checked, since it depends on the
            // machine.
            for (long took = 0; times >> took;) {
                longest = std::max(longest, took);
            }
            std::istringstream errors(textOf(logs / formatted("%d.err", game)));
            // A game may say that it is waiting, or say nothing at all. Any other line is a
            // failure even when the game's exit status is 0.
            for (std::string line; std::getline(errors, line);) {
                EXPECT_NE(line.find("waiting for another game to finish saving"), std::string::npos)
                    << "game " << game << " said more than that it waits: " << line;
            }
        }
        std::printf("fsync slowed by %d ms: the longest save took %ld ms\n", delay, longest);

        HighScoreTable expected = defaultScoreTable();
        for (int game = 0; game < Games; ++game) {
            for (int number = 0; number < WinsEach; ++number) {
                const auto [name, time] = winOf(game, number);
                insertScore(expected, game % ScoreGames, name, time);
            }
        }
        HighScoreTable saved;
        const ScoreFileReport loaded = ScoreFile(file()).load(saved);
        ASSERT_TRUE(loaded.ok) << loaded.message;
        EXPECT_EQ(results(saved), results(expected));
        EXPECT_EQ(folderContents(), savedFolder());
    }
    fs::remove_all(logs);
}

// Where the file system keeps no locks, a save reads the file again just before replacing it:
// another game that saved meanwhile (here while this one flushes its new copy) keeps its win,
// and its own temporary, which that game's start-up found still being written, is left alone.
TEST_F(ScoreFileTest, SaveWithoutLocksStartsAgainWhenAnotherGameSavedMeanwhile) {
    writeFile(file(), withLength(20480, tableBytes(playedTable())));
    // No delay is needed here, because the other game is run from inside the first one's flush and
    // so comes at the right moment by itself.
    auto environment = slowedSaves(0);
    environment.emplace_back("PLIX_TEST_NO_LOCKS", "1");
    // The command runs as soon as the first game flushes, after it has read the file but before it
    // replaces it. The other game inherits the preloaded library and the missing locks, but not
    // this variable, which is unset before the command starts, so it does not start a further
    // game.
    environment.emplace_back("PLIX_TEST_AT_FSYNC", "'" SCORE_SAVE_PROBE "' '" + file().string() +
                                                       "' 1 Lili 00:02 2>" +
                                                       beside("other.err").string());
    const pid_t first = startProbe({file().string(), "0", "Kati", "00:01"}, environment,
                                   beside("first.out"), beside("first.err"));
    EXPECT_EQ(exitStatusOf(first), 0) << textOf(beside("first.err"));
    // The whole text is compared, so starting again must not be reported as a trouble, and the
    // note about locks must appear just once.
    EXPECT_EQ(textOf(beside("first.err")),
              file().string() + ": the file system keeps no locks, so each save reads the file "
                                "again just before replacing it\n");
    EXPECT_EQ(textOf(beside("other.err")),
              file().string() + ": the file system keeps no locks, so each save reads the file "
                                "again just before replacing it\n")
        << "the other game's save succeeded";

    HighScoreTable saved;
    ASSERT_TRUE(ScoreFile(file()).load(saved).ok);
    // The two wins go to different games, so each would stand in place 0 of its own table. Had the
    // first game written the copy it prepared before the interruption, Lili's win would be gone.
    EXPECT_EQ(saved.name(0, 0), "Kati");
    EXPECT_EQ(saved.name(1, 0), "Lili");
    EXPECT_EQ(saved.name(1, 1), "P10") << "the file's records stay";
    // Opening the lock file works even where locking it fails, so it is still there. No temporary
    // of either game may remain.
    EXPECT_EQ(folderContents(), savedFolder({"first.out", "first.err", "other.err"}));
}

// An error reading the file is no damage: the save fails and says why, the file is left as it is
// (no .bad), the win stays, and the next win saves both.
TEST_F(ScoreFileTest, ReadErrorOnSaveLeavesTheFileAloneAndTheNextWinSavesBoth) {
    if (shell("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace cannot trace here";
    }
    const Bytes original = withLength(20480, tableBytes(playedTable()));
    const std::string probe =
        "'" SCORE_SAVE_PROBE "' '" + file().string() + "' 0 Kati 00:01 0 Lili 00:02";
    const fs::path log = fs::temp_directory_path() / ("plix-strace-" + std::to_string(::getpid()));
    // Which read call is the first save's read of the file: the second read of the file.
    writeFile(file(), original);
    // With -y strace shows the path behind a descriptor, as in read(3</folder/plixhigh.scr>, which
    // is how the loop below finds the reads of the score file among the others.
    ASSERT_EQ(shell(std::string(Strace) + " -y -o '" + log.string() + "' -e trace=read " + probe),
              0);
    int number = 0;
    int readsOfTheFile = 0;
    int firstSaveRead = 0;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line) && firstSaveRead == 0;) {
        if (line.rfind("read(", 0) != 0) {
            continue;
        }
        // Counts every read from the start of the program, the loader's included, to agree with
        // the counting of when= in the second run.
        ++number;
        // The closing bracket right after the name keeps the lock file and the temporaries out, as
        // their names go on after it. The first match is the load's read and the second is the
        // save's.
        if (line.find(std::string(ScoreFileName) + ">") != std::string::npos &&
            ++readsOfTheFile == 2) {
            firstSaveRead = number;
        }
    }
    fs::remove(log);
    // Without this check a call that was not found would be passed to strace as number 0.
    ASSERT_GT(firstSaveRead, 0);

    // The traced run has already recorded both wins. The original file has to come back, so that
    // the second run makes the same calls and the number still points to the same read.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    writeFile(file(), original);
    // Only the single read with that number fails. The first save therefore fails and the second
    // succeeds, and the probe ends with 1 because not every save went through.
    EXPECT_EQ(shell(std::string(Strace) +
                    " -o /dev/null -e inject=read:error=EIO:when=" + std::to_string(firstSaveRead) +
                    " " + probe + " 2>'" + beside("probe.err").string() + "'"),
              1);
    EXPECT_EQ(textOf(beside("probe.err")),
              file().string() + ": cannot save the scores (it cannot be read: Input/output error); "
                                "the file is unchanged, and the next win tries again\n");
    HighScoreTable saved;
    ASSERT_TRUE(ScoreFile(file()).load(saved).ok);
    EXPECT_EQ(saved.name(0, 0), "Kati");
    EXPECT_EQ(saved.name(0, 1), "Lili");
    // Both wins are faster than the file's best of 00:30, so P00 moves to place 2. P39, the last
    // entry of the file, shows that the other tables were carried over as well.
    EXPECT_EQ(saved.name(0, 2), "P00");
    EXPECT_EQ(saved.name(3, 9), "P39");
    EXPECT_EQ(folderContents(), savedFolder({"probe.err"}));
}

// Two players of one group share a setgid folder (mode 2775, umask 002): the score file and its
// lock take the folder's group and the umask's permissions, so each player's game reads, locks
// and replaces the other's file.
TEST_F(ScoreFileTest, TwoPlayersOfOneGroupShareASetgidFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to play as two users";
    }
    // Plain numbers are enough, since the kernel does not ask whether an account or a group with
    // that id exists.
    constexpr gid_t Group = 4242;
    constexpr uid_t Players[] = {4201, 4202};
    // mkdtemp makes a folder that only its owner may enter. The players need the right to pass
    // through it to reach the shared folder, but not to list it.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path shared = folder_ / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, Group), 0);
    // The mode is set by chmod because the umask would take bits away from one given when the
    // folder is made. The leading 2 is the setgid bit, which gives new files in the folder its
    // group.
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    const fs::path scores = shared / ScoreFileName;
    const auto winAs = [&](uid_t player, const char* name, const char* time) {
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {Group};
            // The user id has to change last: after setuid the process is no longer root and could
            // not change its groups. The primary group is the player's own number, so a file can
            // get the shared group only from the folder. Exit code 3 tells a failed switch from a
            // failed save.
            if (::setgroups(1, groups) != 0 || ::setgid(player) != 0 || ::setuid(player) != 0) {
                ::_exit(3);
            }
            ::umask(002);
            ScoreFile file(scores);
            HighScoreTable table;
            const bool loaded = file.load(table).ok;
            const ScoreFileReport saved = file.recordWin(table, 2, name, time);
            if (!saved.message.empty()) {
                std::fprintf(stderr, "%s\n", saved.message.c_str());
            }
            ::_exit(loaded && saved.ok ? 0 : 1);
        }
        return exitStatusOf(child);
    };
    // The turns alternate, so the second player replaces a file owned by the first and then the
    // first replaces one owned by the second. Each win is faster than the last, which puts the
    // names in reverse order below.
    EXPECT_EQ(winAs(Players[0], "Kati", "00:03"), 0);
    EXPECT_EQ(winAs(Players[1], "Lili", "00:02"), 0);
    EXPECT_EQ(winAs(Players[0], "Mari", "00:01"), 0);

    HighScoreTable saved;
    ASSERT_TRUE(ScoreFile(scores).load(saved).ok);
    EXPECT_EQ(saved.name(2, 0), "Mari");
    EXPECT_EQ(saved.name(2, 1), "Lili");
    EXPECT_EQ(saved.name(2, 2), "Kati");
    for (const fs::path& made : {scores, fs::path(scores.string() + ".lock")}) {
        SCOPED_TRACE(made.filename().string());
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_gid, Group);
        // 0666 without the umask's 002 is 0664. The group's write bit is what lets the other
        // player open the lock file.
        EXPECT_EQ(status.st_mode & 07777, 0664u);
    }
    EXPECT_EQ(contentsOf(shared), savedFolder());
}

} // namespace
} // namespace plix
