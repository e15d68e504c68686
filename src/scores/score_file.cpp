#include "scores/score_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace plix {

namespace fs = std::filesystem;

static_assert(std::is_trivially_copyable_v<HighScoreTable>, "the table is copied as file bytes");

namespace {

constexpr std::size_t EntrySize = sizeof(ScoreEntry);

std::uint32_t readLittleEndian(std::span<const unsigned char> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

enum class ReadOutcome { Missing, Unreadable, Read };

// Reads the first ScoreFileSize bytes of the file at path: no more are ever used. Opening does
// not wait on a pipe or a device named like the file; only a regular file is read.
ReadOutcome readScoreBytes(const fs::path& path, std::vector<unsigned char>& bytes,
                           std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        reason = systemReason(errno);
        return ReadOutcome::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        reason = systemReason(errno);
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    bytes.assign(ScoreFileSize, 0);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = systemReason(errno);
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    bytes.resize(filled);
    return ReadOutcome::Read;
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

// Creates a new file beside target, named target.tmp-<pid>-<n>, with the permissions a plain new
// file gets. Returns its descriptor, or -1 with the reason.
int createTemporary(const fs::path& target, fs::path& temporary, std::string& reason) {
    const std::string prefix = target.string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) {
                reason = systemReason(errno);
            }
            return fd;
        }
    }
    reason = "no free temporary name";
    return -1;
}

// Writes bytes to a new temporary file beside target and flushes it to the disk. Returns its
// path, or an empty path with the reason; a failed attempt leaves no file behind.
fs::path writeTemporary(const fs::path& target, std::span<const unsigned char> bytes,
                        std::string& reason) {
    fs::path temporary;
    const int fd = createTemporary(target, temporary, reason);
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
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The first of path.bad, path.bad.1, path.bad.2, ... that names nothing yet.
fs::path freeKeepPath(const fs::path& path) {
    const std::string base = path.string() + ".bad";
    fs::path candidate = base;
    std::error_code error;
    for (int number = 1; fs::exists(fs::symlink_status(candidate, error)); ++number) {
        candidate = base + "." + std::to_string(number);
    }
    return candidate;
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
    if (bytes.size() < 4) {
        table = defaultScoreTable();
        return bytes.empty() ? "the file is empty"
                             : "it holds " + std::to_string(bytes.size()) +
                                   " bytes, too few for its length field";
    }
    const std::uint32_t length = readLittleEndian(bytes);
    const std::size_t wanted = std::min<std::size_t>(length, ScoreTableSize);
    const std::span<const unsigned char> body = bytes.subspan(4);
    if (body.size() < wanted) {
        const std::size_t wholeEntries = body.size() / EntrySize;
        table = defaultScoreTable();
        std::memcpy(&table, body.data(), wholeEntries * EntrySize);
        return "it ends after " + std::to_string(body.size()) + " of the " +
               std::to_string(length) + " bytes its length field announces";
    }
    table = HighScoreTable{};
    std::memcpy(&table, body.data(), wanted);
    if (length != ScoreFileLength) {
        return "its length field says " + std::to_string(length) + " bytes instead of " +
               std::to_string(ScoreFileLength);
    }
    return {};
}

ScoreFileReport ScoreFile::load(HighScoreTable& table) {
    keepBeforeSave_ = false;
    std::vector<unsigned char> bytes;
    std::string reason;
    switch (readScoreBytes(path_, bytes, reason)) {
    case ReadOutcome::Missing:
        table = defaultScoreTable();
        return {};
    case ReadOutcome::Unreadable:
        table = defaultScoreTable();
        return reportDamage("cannot be read (" + reason + ")");
    case ReadOutcome::Read:
        break;
    }
    const std::string damage = parseScoreFile(bytes, table);
    if (damage.empty()) {
        return {};
    }
    return reportDamage("is damaged (" + damage + ")");
}

ScoreFileReport ScoreFile::reportDamage(const std::string& what) {
    keepBeforeSave_ = true;
    announcedKeep_ = freeKeepPath(path_);
    return {false, path_.string() + ": the score file " + what + "; it is kept as " +
                       announcedKeep_.filename().string() + " when the next win is saved"};
}

ScoreFileReport ScoreFile::saveFailed(const std::string& reason) const {
    return {false, path_.string() + ": cannot save the scores (" + reason +
                       "); the file is unchanged, and the next win tries again"};
}

ScoreFileReport ScoreFile::save(const HighScoreTable& table) {
    const ScoreFileBytes bytes = scoreFileBytes(table);
    std::string reason;
    const fs::path temporary = writeTemporary(path_, bytes, reason);
    if (temporary.empty()) {
        return saveFailed(reason);
    }
    fs::path keptAs;
    if (keepBeforeSave_) {
        const fs::path keepPath = freeKeepPath(path_);
        if (::rename(path_.c_str(), keepPath.c_str()) == 0) {
            keptAs = keepPath;
        } else if (const int error = errno; error != ENOENT) { // one gone since needs no keeping
            reason = "the damaged file cannot be kept as " + keepPath.filename().string() + ": " +
                     systemReason(error);
            ::unlink(temporary.c_str());
            return saveFailed(reason);
        }
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        reason = systemReason(errno);
        ::unlink(temporary.c_str());
        if (!keptAs.empty()) {
            // The damaged file goes back to wait for the next save.
            ::rename(keptAs.c_str(), path_.c_str());
        }
        return saveFailed(reason);
    }
    syncFolder(path_);
    keepBeforeSave_ = false;
    if (!keptAs.empty() && keptAs != announcedKeep_) {
        return {true, path_.string() + ": the damaged score file is kept as " +
                          keptAs.filename().string()};
    }
    return {};
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace plix
