#include "scores/score_file.h"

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

// What a file that is not a regular file is, for a message.
std::string fileKind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// What the file at path is when it is there and is not a regular file.
std::optional<std::string> notRegularKind(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return fileKind(status.st_mode);
    }
    return std::nullopt;
}

std::string countOf(std::size_t count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// The score file as found on disk.
struct DiskFile {
    enum class Outcome { Missing, NotRegular, Unreadable, Read } outcome = Outcome::Missing;
    std::vector<unsigned char> bytes;
    std::string reason; // why it is unreadable, or what it is when it is not a regular file
    // Of a regular file read: its permissions, group and identity.
    mode_t mode = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;

    bool sameAs(const DiskFile& other) const {
        return outcome == other.outcome && bytes == other.bytes && device == other.device &&
               inode == other.inode;
    }
};

// Reads the first ScoreFileSize bytes of the file at path: no more are ever used. Opening does
// not wait on a pipe or a device named like the file; only a regular file is read. A file that
// cannot be opened or read is Unreadable, which is never taken for damage: the error may pass.
DiskFile readDisk(const fs::path& path) {
    DiskFile file;
    if (std::optional<std::string> kind = notRegularKind(path)) {
        file.outcome = DiskFile::Outcome::NotRegular;
        file.reason = std::move(*kind);
        return file;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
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
    if (!S_ISREG(status.st_mode)) { // put there since it was looked at
        file.outcome = DiskFile::Outcome::NotRegular;
        file.reason = fileKind(status.st_mode);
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
            file.bytes.clear();
            ::close(fd);
            return file;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    file.bytes.resize(filled);
    file.mode = status.st_mode & 07777;
    file.group = status.st_gid;
    file.device = status.st_dev;
    file.inode = status.st_ino;
    file.outcome = DiskFile::Outcome::Read;
    return file;
}

// Whether a failed lock call means that the file system keeps no locks at all.
bool fileSystemHasNoLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// The advisory lock that lets one save at a time read, merge and replace the score file. It is a
// lock on a file beside the score file, which is never removed (removing it would let two saves
// lock two different files). Released when the object goes.
class SaveLock {
public:
    enum class Outcome { Held, NoLocks, Failed };

    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (fd_ >= 0) {
            ::close(fd_); // closing releases the lock
        }
    }

    // Takes the lock, waiting as long as another game's save holds it (after telling `waiting`
    // once). Failed comes with the reason.
    Outcome take(const fs::path& target, const std::function<void()>& waiting,
                 std::string& reason) {
        const std::string path = target.string() + LockSuffix;
        const std::string name = fs::path(path).filename().string();
        // Made with the umask's permissions and, in a setgid folder, the folder's group, so
        // every player who may save there may lock it. Opened for writing where it may be, since
        // NFS takes an exclusive lock only on a file open for writing.
        constexpr int Flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        fd_ = ::open(path.c_str(), O_RDWR | Flags, 0666);
        if (fd_ < 0 && errno == EACCES) {
            fd_ = ::open(path.c_str(), O_RDONLY | Flags, 0666);
        }
        if (fd_ < 0) {
            reason = "its lock file " + name + " cannot be opened: " + systemReason(errno);
            return Outcome::Failed;
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
            reason = "its lock file " + name + " is not a regular file";
            return Outcome::Failed;
        }
        int result = ::flock(fd_, LOCK_EX | LOCK_NB);
        if (result != 0 && errno == EWOULDBLOCK) {
            if (waiting) {
                waiting();
            }
            // Blocked in the kernel, the waiting saves are woken as the lock comes free, rather
            // than finding it free by chance between polls.
            do {
                result = ::flock(fd_, LOCK_EX);
            } while (result != 0 && errno == EINTR);
        }
        if (result == 0) {
            return Outcome::Held;
        }
        if (fileSystemHasNoLocks(errno)) {
            return Outcome::NoLocks;
        }
        reason = "its lock file " + name + " cannot be locked: " + systemReason(errno);
        return Outcome::Failed;
    }

private:
    int fd_ = -1;
};

// A temporary whose writer may still be alive is removed only once it is older than this: no
// save takes that long between creating its temporary and renaming it.
constexpr std::chrono::hours LeftoverAge{24};

// The writer's process id in a name that is target's file name followed by
// ".tmp-<pid>-<digits>", or nothing when the name is not one of target's temporaries. A pid too
// large for any process gives 0.
std::optional<pid_t> temporaryWriter(const std::string& name, const std::string& targetName) {
    const std::string prefix = targetName + TemporaryInfix;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const auto dash = rest.find('-');
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) ||
        !allDigits(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    pid_t pid = 0;
    for (const char digit : rest.substr(0, dash)) {
        if (pid > (std::numeric_limits<pid_t>::max() - 9) / 10) {
            return pid_t{0};
        }
        pid = pid * 10 + (digit - '0');
    }
    return pid;
}

// Whether the process that wrote a temporary is gone. This process is never gone, and a process
// of another user still counts as alive.
bool writerGone(pid_t pid) {
    if (pid <= 0) {
        return true;
    }
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporaries that killed saves left beside target: those whose writer is gone, or
// that are older than any save takes (a process id may have been taken by another process).
// A temporary that a running save may still be writing, with the lock or without, stays.
void removeLeftTemporaries(const fs::path& target) {
    const std::string targetName = target.filename().string();
    const auto oldest = std::chrono::system_clock::now() - LeftoverAge;
    std::error_code error;
    fs::directory_iterator entries(folderOf(target), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& found = entries->path();
        const std::optional<pid_t> writer = temporaryWriter(found.filename().string(), targetName);
        if (!writer) {
            continue;
        }
        struct stat status {};
        if (::lstat(found.c_str(), &status) != 0) {
            continue;
        }
        const bool old = std::chrono::system_clock::from_time_t(status.st_mtime) < oldest;
        if (writerGone(*writer) || old) {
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

// The permissions and group a new score file takes: those of the file it replaces, or, for the
// first one, the umask's and the folder's (the kernel gives a file made in a setgid folder the
// folder's group).
struct FileLooks {
    bool replacing = false;
    mode_t mode = 0;
    gid_t group = 0;
};

// Creates a new file beside target, named target.tmp-<pid>-<n>, never through a link or over
// anything already there. Returns its descriptor, or -1 with the reason.
int createTemporary(const fs::path& target, const FileLooks& looks, fs::path& temporary,
                    std::string& reason) {
    const std::string prefix = target.string() + TemporaryInfix + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(attempt);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   looks.replacing ? 0600 : 0666);
        if (fd >= 0) {
            if (looks.replacing) {
                // The old file's group where this player may give it (a player of that group),
                // then its permissions, whatever the umask.
                [[maybe_unused]] const int regrouped =
                    ::fchown(fd, static_cast<uid_t>(-1), looks.group);
                ::fchmod(fd, looks.mode);
            }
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
fs::path writeTemporary(const fs::path& target, const FileLooks& looks,
                        std::span<const unsigned char> bytes, std::string& reason) {
    fs::path temporary;
    const int fd = createTemporary(target, looks, temporary, reason);
    if (fd < 0) {
        reason = "its new copy cannot be made beside it: " + reason;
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
        reason = "its new copy " + temporary.filename().string() + " cannot be written: " + reason;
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
        ::lstat(target.c_str(), &targetStatus) == 0 && S_ISREG(targetStatus.st_mode);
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

// Keeps the damaged file at target, the regular file `read` found, under a free .bad name. It
// gets that name as a second hard link, so the score file's own name never stands empty; where
// hard links are refused (a file system without them) it is renamed instead. Returns false with
// the reason when neither works or target is no longer that file; `renamed` tells whether target
// is gone until the new file takes its place.
bool keepDamaged(const fs::path& target, const DiskFile& read, fs::path& keptAs, bool& renamed,
                 std::string& reason) {
    renamed = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_dev != read.device || status.st_ino != read.inode) {
            reason = "it was replaced while it was saved";
            return false;
        }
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
                               : "it holds " + countOf(bytes.size(), "byte") +
                                     ", too few for its length field";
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
            damage = "its length field says " + countOf(length, "byte") + " instead of " +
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
    table = defaultScoreTable();
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return {false, path_.string() + ": the score file cannot be read (" + reason + ")"};
    }
    const DiskFile disk = readDisk(target);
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

std::string ScoreFile::switchOff(const fs::path& target, const std::string& kind) {
    switchedOff_ = true;
    const std::string where = target == path_ ? "is " : "leads to " + target.string() + ", ";
    return path_.string() + ": the score file " + where + kind +
           ": the high scores of this run are not saved";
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

ScoreFileReport ScoreFile::recordWin(HighScoreTable& table, int game, std::string_view name,
                                     std::string_view time, const ScoreNotice& notice) {
    insertScore(table, game, name, time);
    unsavedWins_.push_back({game, std::string(name), std::string(time)});
    std::optional<HighScoreTable> written;
    ScoreFileReport report = saveWins(unsavedWins_, written, notice);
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
    for (int attempt = 0; attempt < MaxAttemptsWithoutLock; ++attempt) {
        // The table on disk now, which another game may have added to since this one read it.
        const DiskFile disk = readDisk(target);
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
        if (locked == SaveLock::Outcome::NoLocks && !readDisk(target).sameAs(disk)) {
            ::unlink(temporary.c_str());
            continue;
        }
        if (const std::optional<std::string> kind = notRegularKind(target)) {
            ::unlink(temporary.c_str()); // put there while this save wrote
            return {true, switchOff(target, *kind)};
        }
        fs::path keptAs;
        bool renamedAway = false;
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
    return saveFailed("other games kept changing it while it was saved", true);
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace plix
