#include "scores/file_discipline.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plix {

namespace fs = std::filesystem;

namespace {

constexpr const char* TemporaryInfix = ".tmp-"; // target.tmp-<pid>-<n>
constexpr const char* LockSuffix = ".lock";
constexpr int MaxLinksFollowed = 40;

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

// Whether a failed lock call means that the file system keeps no locks at all.
bool fileSystemHasNoLocks(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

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

} // namespace

std::string systemReason(int error) {
    return std::strerror(error);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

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

std::optional<std::string> notRegularKind(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return fileKind(status.st_mode);
    }
    return std::nullopt;
}

DiskFile readDisk(const fs::path& path, std::size_t maxBytes) {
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
    file.bytes.assign(maxBytes, 0);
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

SaveLock::~SaveLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing releases the lock
    }
}

SaveLock::Outcome SaveLock::take(const fs::path& target, const std::function<void()>& waiting,
                                 std::string& reason, bool wait) {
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
        if (!wait) {
            return Outcome::Busy;
        }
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

void syncFolder(const fs::path& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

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

} // namespace plix
