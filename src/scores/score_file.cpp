/*
 * Turns a high-score table into the bytes of a score file and back, and updates that file while
 * other games may be writing it too. load fills the caller's table and remembers the name under
 * which a damaged file will be kept. recordWin queues a win and hands the queue to saveWins, which
 * reads the disk again, enters the wins into what it finds, writes a temporary file and renames it
 * into place. The queue and the flags carry over from one call to the next.
 */
#include "scores/score_file.h"

#include "scores/file_discipline.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <type_traits>
#include <unistd.h>

namespace plix {

namespace fs = std::filesystem;

static_assert(std::is_trivially_copyable_v<HighScoreTable>, "the table is copied as file bytes");

namespace {

constexpr std::size_t EntrySize = sizeof(ScoreEntry);

// Needs at least four bytes, which parseScoreFile checks first. The casts come before the shifts
// because a byte of 0x80 or more would otherwise be shifted into the sign bit of an int.
std::uint32_t readLittleEndian(std::span<const unsigned char> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool isDigitUpTo(char c, char highest) {
    return c >= '0' && c <= highest;
}

// A time as the game's clock writes it: minutes 00 to 99 (it counts on past the hour), seconds
// 00 to 59.
bool isClockTime(std::string_view time) {
    return time.size() == 5 && isDigitUpTo(time[0], '9') && isDigitUpTo(time[1], '9') &&
           time[2] == ':' && isDigitUpTo(time[3], '5') && isDigitUpTo(time[4], '9');
}

std::string countOf(std::size_t count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

ScoreFileBytes scoreFileBytes(const HighScoreTable& table) {
    ScoreFileBytes bytes{};
    // The lowest byte goes first whatever the machine's own order: 20480 is 0x5000, so the four
    // bytes are 00 50 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes[static_cast<std::size_t>(shift / 8)] =
            static_cast<unsigned char>(ScoreFileLength >> shift);
    }
    std::memcpy(bytes.data() + 4, &table, ScoreTableSize);
    return bytes;
}

std::string parseScoreFile(std::span<const unsigned char> bytes, HighScoreTable& table) {
    // An entry the file does not reach keeps the empty time set here, fails the clock check below
    // and so gets its default.
    table = HighScoreTable{};
    std::string damage;
    std::size_t read = 0;
    if (bytes.size() < 4) {
        damage = bytes.empty() ? "the file is empty"
                               : "it holds " + countOf(bytes.size(), "byte") +
                                     ", too few for its length field";
    } else {
        const std::uint32_t length = readLittleEndian(bytes);
        // The field can announce any 32-bit number, so it is capped at the table's size and then
        // at the bytes present before the copy. With 20480 announced and 1000 bytes behind the
        // field, read is 1000.
        const std::size_t wanted = std::min<std::size_t>(length, ScoreTableSize);
        const std::span<const unsigned char> body = bytes.subspan(4);
        read = std::min(wanted, body.size());
        std::memcpy(&table, body.data(), read);
        if (body.size() < wanted) {
            damage = "it ends after " + std::to_string(body.size()) + " of the " +
                     std::to_string(length) + " bytes its length field announces";
        } else if (length != ScoreFileLength) {
            damage = "its length field says " + countOf(length, "byte") + " instead of " +
                     std::to_string(ScoreFileLength);
        }
    }
    int malformed = 0;
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            ScoreEntry& entry = table.entry(game, place);
            // The time alone decides whether an entry stays. With 1000 bytes read, entry 1 starts
            // at byte 512 and has its time from byte 768 on, so it is kept although its end is
            // missing. With 700 read, its time is empty and it is replaced.
            if (isClockTime(entry.time())) {
                continue;
            }
            // The offset just past this entry, 1024 for game 0 and place 1. With 700 bytes read it
            // lies beyond read, so the entry is replaced without being counted.
            const std::size_t end =
                static_cast<std::size_t>(game * ScorePlaces + place + 1) * EntrySize;
            malformed += end <= read ? 1 : 0; // entries never read whole are told above
            entry = defaultScoreEntry(place);
        }
    }
    if (malformed > 0) {
        damage += damage.empty() ? "" : ", and ";
        damage += malformed == 1 ? "1 entry has" : std::to_string(malformed) + " entries have";
        damage += " no time in mm:ss form";
    }
    return damage;
}

ScoreFileReport ScoreFile::load(HighScoreTable& table) {
    announcedKeep_.clear();
    table = defaultScoreTable();
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return {false, path_.string() + ": the score file cannot be read (" + reason + ")"};
    }
    const DiskFile disk = readDisk(target, ScoreFileSize);
    switch (disk.outcome) {
    case DiskFile::Outcome::Missing:
        removeLeftTemporaries(target);
        return {};
    case DiskFile::Outcome::NotRegular:
        return {true, switchOff(target, disk.reason)};
    case DiskFile::Outcome::Unreadable:
        return {false, path_.string() + ": the score file cannot be read (" + disk.reason +
                           "); it is left as it is, and each win tries again to save"};
    case DiskFile::Outcome::Read:
        break;
    }
    removeLeftTemporaries(target);
    const std::string damage = parseScoreFile(disk.bytes, table);
    if (damage.empty()) {
        return {};
    }
    return reportDamage(target, "is damaged (" + damage + ")");
}

// Sets the flag that makes later saveWins calls return at once; no method here clears it. Callers
// report ok as true, so recordWin does not queue the wins for another try. The text of kind has to
// read on after "is " or after the target's path and a comma.
std::string ScoreFile::switchOff(const fs::path& target, const std::string& kind) {
    switchedOff_ = true;
    const std::string where = target == path_ ? "is " : "leads to " + target.string() + ", ";
    return path_.string() + ": the score file " + where + kind +
           ": the high scores of this run are not saved";
}

ScoreFileReport ScoreFile::reportDamage(const fs::path& target, const std::string& what) {
    // Remembered so that saveWins can compare it with the name it really uses and mention that
    // name only when it differs.
    announcedKeep_ = keepPlaceFor(target).path;
    return {false, path_.string() + ": the score file " + what + "; it is kept as " +
                       announcedKeep_.filename().string() + " when the next win is saved"};
}

ScoreFileReport ScoreFile::saveFailed(const std::string& reason, bool fileExisted) const {
    return {false, path_.string() + ": cannot save the scores (" + reason + "); " +
                       (fileExisted ? "the file is unchanged" : "no file was written") +
                       ", and the next win tries again"};
}

ScoreFileReport ScoreFile::recordWin(HighScoreTable& table, int game, std::string_view name,
                                     std::string_view time, const ScoreNotice& notice) {
    // The win is entered before the save, so it shows even when saving fails. The queue then holds
    // it together with the wins of earlier failed saves, and the next call passes them all on.
    insertScore(table, game, name, time);
    unsavedWins_.push_back({game, std::string(name), std::string(time)});
    std::optional<HighScoreTable> written;
    ScoreFileReport report = saveWins(unsavedWins_, written, notice);
    // Switched-off records also report ok, which empties the queue. written is empty in that case,
    // so table keeps the wins in memory.
    if (report.ok) {
        unsavedWins_.clear();
    }
    if (written) {
        table = *written;
    }
    return report;
}

ScoreFileReport ScoreFile::saveWins(std::span<const ScoreWin> wins,
                                    std::optional<HighScoreTable>& written,
                                    const ScoreNotice& notice) {
    written.reset();
    if (switchedOff_) {
        return {};
    }
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return saveFailed(reason, true);
    }
    const auto told = [&](const std::string& what) {
        if (notice) {
            notice(path_.string() + ": " + what);
        }
    };
    // Nothing is created beside a file that is not a regular one, not even the lock file.
    if (const std::optional<std::string> kind = notRegularKind(target)) {
        return {true, switchOff(target, *kind)};
    }
    // Stays in scope until the function returns, so that the read, the merge and the rename fall
    // under one lock where there is one. A read made before taking it could miss another game's
    // record.
    SaveLock lock;
    const SaveLock::Outcome locked = lock.take(
        target, [&] { told("waiting for another game to finish saving its scores"); }, reason);
    if (locked == SaveLock::Outcome::Failed) {
        return saveFailed(reason, fs::exists(fs::symlink_status(target)));
    }
    std::string notes;
    if (locked == SaveLock::Outcome::NoLocks && !toldNoLocks_) {
        toldNoLocks_ = true;
        notes = "the file system keeps no locks, so each save reads the file again just before "
                "replacing it";
    }
    removeLeftTemporaries(target);

    // Without a lock, another game may replace the file while this one writes; the table is then
    // merged again with what that game saved.
    constexpr int MaxAttemptsWithoutLock = 20;
    // Only the NoLocks branch below continues the loop, so a save that holds a lock makes a single
    // pass.
    for (int attempt = 0; attempt < MaxAttemptsWithoutLock; ++attempt) {
        // The table on disk now, which another game may have added to since this one read it.
        const DiskFile disk = readDisk(target, ScoreFileSize);
        HighScoreTable merged = defaultScoreTable();
        bool damaged = false;
        switch (disk.outcome) {
        case DiskFile::Outcome::Missing:
            break;
        case DiskFile::Outcome::NotRegular:
            return {true, switchOff(target, disk.reason)};
        case DiskFile::Outcome::Unreadable:
            return saveFailed("it cannot be read: " + disk.reason, true);
        case DiskFile::Outcome::Read:
            damaged = !parseScoreFile(disk.bytes, merged).empty();
            break;
        }
        // merged is built anew in each attempt, so the wins have to be entered again. Entering
        // them twice into one table could list them twice.
        for (const ScoreWin& win : wins) {
            insertScore(merged, win.game, win.name, win.time);
        }
        const bool fileExisted = disk.outcome != DiskFile::Outcome::Missing;

        const ScoreFileBytes bytes = scoreFileBytes(merged);
        const FileLooks looks{fileExisted, disk.mode, disk.group};
        const fs::path temporary = writeTemporary(target, looks, bytes, reason);
        if (temporary.empty()) {
            return saveFailed(reason, fileExisted);
        }
        // The file is read once more after the writing and compared with what the merge was based
        // on. If it differs, the temporary file lacks what the other game saved and is thrown
        // away.
        if (locked == SaveLock::Outcome::NoLocks && !readDisk(target, ScoreFileSize).sameAs(disk)) {
            ::unlink(temporary.c_str());
            continue;
        }
        // rename would take the place of a pipe or a device without complaint, so the kind is
        // checked again after the writing.
        if (const std::optional<std::string> kind = notRegularKind(target)) {
            ::unlink(temporary.c_str()); // put there while this save wrote
            return {true, switchOff(target, *kind)};
        }
        fs::path keptAs;
        bool renamedAway = false;
        // Has to come before the rename, which takes the damaged file's name away. renamedAway and
        // keptAs tell the failure path below whether the file was moved or got a second name,
        // since each is undone differently.
        if (damaged && !keepDamaged(target, disk, keptAs, renamedAway, reason)) {
            ::unlink(temporary.c_str());
            return saveFailed(reason, fileExisted);
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            reason = "its new copy " + temporary.filename().string() +
                     " cannot take its place: " + systemReason(errno);
            ::unlink(temporary.c_str());
            if (renamedAway) {
                ::rename(keptAs.c_str(), target.c_str()); // back, to wait for the next save
            } else if (!keptAs.empty()) {
                ::unlink(keptAs.c_str()); // the second name only: the file stays where it was
            }
            return saveFailed(reason, fileExisted);
        }
        syncFolder(target);
        written = merged;

        if (!keptAs.empty() && keptAs != announcedKeep_) {
            notes += notes.empty() ? "" : "; ";
            notes += "the damaged score file is kept as " + keptAs.filename().string();
        }
        announcedKeep_.clear();
        return {true, notes.empty() ? std::string() : path_.string() + ": " + notes};
    }
    // Reached only without locks, after twenty passes that each found the file changed. The failed
    // report makes recordWin keep its queue.
    return saveFailed("other games kept changing it while it was saved", true);
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace plix
