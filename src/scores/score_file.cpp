#include "scores/score_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace plix {

namespace fs = std::filesystem;

static_assert(std::is_trivially_copyable_v<HighScoreTable>, "the table is copied as file bytes");

namespace {

constexpr std::size_t EntrySize = sizeof(ScoreEntry);
constexpr const char* TemporaryInfix = ".tmp-"; // target.tmp-<pid>-<n>
constexpr const char* LockSuffix = ".lock";
constexpr int MaxLinksFollowed = 40;

std::uint32_t readLittleEndian(std::span<const unsigned char> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string systemReason(int error) {
    return std::strerror(error);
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

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file a score file name stands for: the name itself, or where its chain of symbolic links
// ends (which may not exist yet). False with the reason when the chain does not end.
bool followLinks(const fs::path& path, fs::path& target, std::string& reason) {
    target = path;
    for (int hop = 0; hop < MaxLinksFollowed; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(target, error);
        if (status.type() != fs::file_type::symlink) {
            return true; // a missing name is created by the save
        }
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            reason = error.message();
            return false;
        }
        target = next.is_absolute() ? next : folderOf(target) / next;
    }
    reason = systemReason(ELOOP);
    return false;
}

// The score file as found on disk.
struct DiskFile {
    enum class Outcome { Missing, Unreadable, Read } outcome = Outcome::Missing;
    std::vector<unsigned char> bytes;
    std::string reason; // why it is unreadable
    mode_t mode = 0;    // permissions of a regular file read
};

// Reads the first ScoreFileSize bytes of the file at path: no more are ever used. Opening does
// not wait on a pipe or a device named like the file; only a regular file is read.
DiskFile readDisk(const fs::path& path) {
    DiskFile file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        file.outcome = errno == ENOENT ? DiskFile::Outcome::Missing : DiskFile::Outcome::Unreadable;
        file.reason = systemReason(errno);
        return file;
    }
    file.outcome = DiskFile::Outcome::Unreadable;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        file.reason = systemReason(errno);
        ::close(fd);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return file;
    }
    file.bytes.assign(ScoreFileSize, 0);
    std::size_t filled = 0;
    while (filled < file.bytes.size()) {
        const ssize_t count = ::read(fd, file.bytes.data() + filled, file.bytes.size() - filled);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            file.reason = systemReason(errno);
            ::close(fd);
            return file;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    file.bytes.resize(filled);
    file.mode = status.st_mode & 0777;
    file.outcome = DiskFile::Outcome::Read;
    return file;
}

// The advisory lock that lets one save at a time read, merge and replace the score file. It is a
// lock on a file beside the score file, which is never removed (removing it would let two saves
// lock two different files). Released when the object goes.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (fd_ >= 0) {
            ::close(fd_); // closing releases the lock
        }
    }

    bool held() const { return held_; }

    // Takes the lock, waiting at most `wait` for another save to end. Returns an empty text when
    // it is held, else why not (no lock file can be made, the file system has no locks, the wait
    // ran out).
    std::string take(const fs::path& target, std::chrono::milliseconds wait) {
        if (const std::string problem = open(target, O_CREAT); !problem.empty()) {
            return problem;
        }
        const auto giveUp = std::chrono::steady_clock::now() + wait;
        while (true) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return {};
            }
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return "the lock file cannot be locked: " + systemReason(errno);
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                return "another game held it for more than " + std::to_string(wait.count()) + " ms";
            }
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }

    // Takes the lock only when its file is there and nobody holds it: creates nothing, waits for
    // nothing.
    bool takeIfFree(const fs::path& target) {
        held_ = open(target, 0).empty() && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
        return held_;
    }

private:
    std::string open(const fs::path& target, int create) {
        const std::string path = target.string() + LockSuffix;
        fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | create, 0600);
        if (fd_ < 0) {
            return "its lock file " + fs::path(path).filename().string() +
                   " cannot be opened: " + systemReason(errno);
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            return "its lock file " + fs::path(path).filename().string() + " is not a regular file";
        }
        return {};
    }

    int fd_ = -1;
    bool held_ = false;
};

// Whether name is target's file name followed by ".tmp-<digits>-<digits>".
bool isTemporaryOf(const std::string& name, const std::string& targetName) {
    const std::string prefix = targetName + TemporaryInfix;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const auto dash = rest.find('-');
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) &&
           allDigits(rest.substr(dash + 1));
}

// Removes the temporaries that killed saves left beside target. Only called with the lock held,
// so no running save is still writing one of them.
void removeLeftTemporaries(const fs::path& target) {
    const std::string targetName = target.filename().string();
    std::error_code error;
    fs::directory_iterator entries(folderOf(target), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& found = entries->path();
        if (isTemporaryOf(found.filename().string(), targetName)) {
            ::unlink(found.c_str()); // a name, never what a link at it leads to
        }
    }
}

// Writes all of bytes to fd; on failure returns false with the reason.
bool writeAll(int fd, std::span<const unsigned char> bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            reason = count < 0 ? systemReason(errno) : "nothing could be written";
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

// Creates a new file beside target, named target.tmp-<pid>-<n>, never through a link or over
// anything already there. Returns its descriptor, or -1 with the reason.
int createTemporary(const fs::path& target, mode_t mode, fs::path& temporary, std::string& reason) {
    const std::string prefix = target.string() + TemporaryInfix + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(attempt);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::fchmod(fd, mode); // the old file's permissions, whatever the umask
            return fd;
        }
        if (errno != EEXIST) {
            reason = systemReason(errno);
            return -1;
        }
    }
    reason = "no free temporary name";
    return -1;
}

// Writes bytes to a new temporary file beside target and flushes it to the disk. Returns its
// path, or an empty path with the reason; a failed attempt leaves no file behind.
fs::path writeTemporary(const fs::path& target, mode_t mode, std::span<const unsigned char> bytes,
                        std::string& reason) {
    fs::path temporary;
    const int fd = createTemporary(target, mode, temporary, reason);
    if (fd < 0) {
        return {};
    }
    bool written = writeAll(fd, bytes, reason);
    if (written && ::fsync(fd) != 0) {
        reason = systemReason(errno);
        written = false;
    }
    if (::close(fd) != 0 && written) {
        reason = systemReason(errno);
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

// Makes a finished rename durable. The new file is already in place, so a folder that cannot be
// flushed (some file systems refuse) is not a failed save.
void syncFolder(const fs::path& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where a damaged file at target is kept: the first of target.bad, target.bad.1, ... that names
// nothing yet, or the one that is already a second name of the very same file (a save killed
// after keeping it, before replacing it).
struct KeepPlace {
    fs::path path;
    bool alreadyKept = false;
};

KeepPlace keepPlaceFor(const fs::path& target) {
    struct stat targetStatus {};
    const bool targetIsFile =
        ::lstat(target.c_str(), &targetStatus) == 0 && !S_ISDIR(targetStatus.st_mode);
    const std::string base = target.string() + ".bad";
    for (int number = 0;; ++number) {
        const fs::path candidate = number == 0 ? base : base + "." + std::to_string(number);
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0) {
            return {candidate, false};
        }
        if (targetIsFile && status.st_dev == targetStatus.st_dev &&
            status.st_ino == targetStatus.st_ino) {
            return {candidate, true};
        }
    }
}

// Keeps the damaged file at target under a free .bad name. It gets that name as a second hard
// link, so the score file's own name never stands empty; where hard links are refused (a folder,
// a file system without them) it is renamed instead. Returns false with the reason when neither
// works; `renamed` tells whether target is gone until the new file takes its place.
bool keepDamaged(const fs::path& target, fs::path& keptAs, bool& renamed, std::string& reason) {
    renamed = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const KeepPlace place = keepPlaceFor(target);
        keptAs = place.path;
        if (place.alreadyKept) {
            return true;
        }
        if (::link(target.c_str(), keptAs.c_str()) == 0) {
            return true;
        }
        const int error = errno;
        if (error == EEXIST) {
            continue; // taken since it was looked at
        }
        if (error == ENOENT) {
            keptAs.clear(); // gone since it was read: nothing to keep
            return true;
        }
        if (::rename(target.c_str(), keptAs.c_str()) == 0) {
            renamed = true;
            return true;
        }
        reason = "the damaged file cannot be kept as " + keptAs.filename().string() + ": " +
                 systemReason(errno);
        return false;
    }
    reason = "no free name to keep the damaged file under";
    return false;
}

} // namespace

ScoreFileBytes scoreFileBytes(const HighScoreTable& table) {
    ScoreFileBytes bytes{};
    for (int shift = 0; shift < 32; shift += 8) {
        bytes[static_cast<std::size_t>(shift / 8)] =
            static_cast<unsigned char>(ScoreFileLength >> shift);
    }
    std::memcpy(bytes.data() + 4, &table, ScoreTableSize);
    return bytes;
}

std::string parseScoreFile(std::span<const unsigned char> bytes, HighScoreTable& table) {
    table = HighScoreTable{};
    std::string damage;
    std::size_t read = 0;
    if (bytes.size() < 4) {
        damage = bytes.empty() ? "the file is empty"
                               : "it holds " + std::to_string(bytes.size()) +
                                     " bytes, too few for its length field";
    } else {
        const std::uint32_t length = readLittleEndian(bytes);
        const std::size_t wanted = std::min<std::size_t>(length, ScoreTableSize);
        const std::span<const unsigned char> body = bytes.subspan(4);
        read = std::min(wanted, body.size());
        std::memcpy(&table, body.data(), read);
        if (body.size() < wanted) {
            damage = "it ends after " + std::to_string(body.size()) + " of the " +
                     std::to_string(length) + " bytes its length field announces";
        } else if (length != ScoreFileLength) {
            damage = "its length field says " + std::to_string(length) + " bytes instead of " +
                     std::to_string(ScoreFileLength);
        }
    }
    int malformed = 0;
    for (int game = 0; game < ScoreGames; ++game) {
        for (int place = 0; place < ScorePlaces; ++place) {
            ScoreEntry& entry = table.entry(game, place);
            if (isClockTime(entry.time())) {
                continue;
            }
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
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        table = defaultScoreTable();
        return {false, path_.string() + ": the score file cannot be read (" + reason + ")"};
    }
    if (SaveLock lock; lock.takeIfFree(target)) {
        removeLeftTemporaries(target);
    }
    const DiskFile disk = readDisk(target);
    switch (disk.outcome) {
    case DiskFile::Outcome::Missing:
        table = defaultScoreTable();
        return {};
    case DiskFile::Outcome::Unreadable:
        table = defaultScoreTable();
        return reportDamage(target, "cannot be read (" + disk.reason + ")");
    case DiskFile::Outcome::Read:
        break;
    }
    const std::string damage = parseScoreFile(disk.bytes, table);
    if (damage.empty()) {
        return {};
    }
    return reportDamage(target, "is damaged (" + damage + ")");
}

ScoreFileReport ScoreFile::reportDamage(const fs::path& target, const std::string& what) {
    announcedKeep_ = keepPlaceFor(target).path;
    return {false, path_.string() + ": the score file " + what + "; it is kept as " +
                       announcedKeep_.filename().string() + " when the next win is saved"};
}

ScoreFileReport ScoreFile::saveFailed(const std::string& reason, bool fileExisted) const {
    return {false, path_.string() + ": cannot save the scores (" + reason + "); " +
                       (fileExisted ? "the file is unchanged" : "no file was written") +
                       ", and the next win tries again"};
}

void ScoreFile::enterUnsavedWins(HighScoreTable& table) const {
    for (const Win& win : unsavedWins_) {
        insertScore(table, win.game, win.name, win.time);
    }
}

ScoreFileReport ScoreFile::recordWin(HighScoreTable& table, int game, std::string_view name,
                                     std::string_view time) {
    insertScore(table, game, name, time);
    unsavedWins_.push_back({game, std::string(name), std::string(time)});
    return save(table);
}

ScoreFileReport ScoreFile::save(HighScoreTable& table) {
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return saveFailed(reason, true);
    }
    SaveLock lock;
    const std::string lockProblem = lock.take(target, lockWait_);
    if (lock.held()) {
        removeLeftTemporaries(target);
    }

    // The table on disk now, which another game may have added to since this one read it.
    const DiskFile disk = readDisk(target);
    HighScoreTable merged;
    bool damaged = false;
    switch (disk.outcome) {
    case DiskFile::Outcome::Missing:
        merged = defaultScoreTable();
        enterUnsavedWins(merged);
        break;
    case DiskFile::Outcome::Unreadable:
        merged = table; // nothing to merge with: what this game has
        damaged = true;
        break;
    case DiskFile::Outcome::Read:
        damaged = !parseScoreFile(disk.bytes, merged).empty();
        enterUnsavedWins(merged);
        break;
    }
    const bool fileExisted = disk.outcome != DiskFile::Outcome::Missing;

    const ScoreFileBytes bytes = scoreFileBytes(merged);
    const mode_t mode = disk.outcome == DiskFile::Outcome::Read ? disk.mode : 0600;
    const fs::path temporary = writeTemporary(target, mode, bytes, reason);
    if (temporary.empty()) {
        return saveFailed(reason, fileExisted);
    }
    fs::path keptAs;
    bool renamedAway = false;
    if (damaged && !keepDamaged(target, keptAs, renamedAway, reason)) {
        ::unlink(temporary.c_str());
        return saveFailed(reason, fileExisted);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = systemReason(errno);
        ::unlink(temporary.c_str());
        if (renamedAway) {
            ::rename(keptAs.c_str(), target.c_str()); // back, to wait for the next save
        } else if (!keptAs.empty()) {
            ::unlink(keptAs.c_str()); // the second name only: the file stays where it was
        }
        return saveFailed(reason, fileExisted);
    }
    syncFolder(target);
    unsavedWins_.clear();
    table = merged;

    std::string notes;
    if (!lockProblem.empty()) {
        notes = "saved without the lock that keeps two games from erasing each other's wins (" +
                lockProblem + ")";
    }
    if (!keptAs.empty() && keptAs != announcedKeep_) {
        notes += notes.empty() ? "" : "; ";
        notes += "the damaged score file is kept as " + keptAs.filename().string();
    }
    announcedKeep_.clear();
    return {true, notes.empty() ? std::string() : path_.string() + ": " + notes};
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace plix
