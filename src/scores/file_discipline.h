#pragma once

// How the files the game keeps beside its scores are read and replaced: a lock beside the file
// while a save reads the file as it is now and merges with it, a new copy written, flushed and
// renamed over the old one, and a damaged file kept under a second name before it is replaced.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plix {

std::string systemReason(int error);

// The folder a file lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& file);

// The file a name stands for: the name itself, or where its chain of symbolic links ends (which
// may not exist yet). False with the reason when the chain does not end.
bool followLinks(const std::filesystem::path& path, std::filesystem::path& target,
                 std::string& reason);

// What the file at path is when it is there and is not a regular file.
std::optional<std::string> notRegularKind(const std::filesystem::path& path);

// A kept file as found on disk.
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

// Reads the first maxBytes bytes of the file at path: no more are ever used. Opening does not
// wait on a pipe or a device named like the file; only a regular file is read. A file that cannot
// be opened or read is Unreadable, which is never taken for damage: the error may pass.
DiskFile readDisk(const std::filesystem::path& path, std::size_t maxBytes);

// The advisory lock that lets one save at a time read, merge and replace a kept file. It is a
// lock on a file beside it ("<name>.lock"), which is never removed (removing it would let two
// saves lock two different files). Released when the object goes.
class SaveLock {
public:
    enum class Outcome { Held, Busy, NoLocks, Failed };

    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

    // Takes the lock. With wait it waits as long as another game's save holds it (after telling
    // `waiting` once); without, such a lock gives Busy. Failed comes with the reason.
    Outcome take(const std::filesystem::path& target, const std::function<void()>& waiting,
                 std::string& reason, bool wait = true);

private:
    int fd_ = -1;
};

// Removes the temporaries that killed saves left beside target: those whose writer is gone, or
// that are older than any save takes (a process id may have been taken by another process).
// A temporary that a running save may still be writing, with the lock or without, stays.
void removeLeftTemporaries(const std::filesystem::path& target);

// The permissions and group a new file takes: those of the file it replaces, or, for the first
// one, the umask's and the folder's (the kernel gives a file made in a setgid folder the folder's
// group).
struct FileLooks {
    bool replacing = false;
    mode_t mode = 0;
    gid_t group = 0;
};

// Writes bytes to a new temporary file beside target and flushes it to the disk. Returns its
// path, or an empty path with the reason; a failed attempt leaves no file behind.
std::filesystem::path writeTemporary(const std::filesystem::path& target, const FileLooks& looks,
                                     std::span<const unsigned char> bytes, std::string& reason);

// Makes a finished rename durable. The new file is already in place, so a folder that cannot be
// flushed (some file systems refuse) is not a failed save.
void syncFolder(const std::filesystem::path& file);

// Where a damaged file at target is kept: the first of target.bad, target.bad.1, ... that names
// nothing yet, or the one that is already a second name of the very same file (a save killed
// after keeping it, before replacing it).
struct KeepPlace {
    std::filesystem::path path;
    bool alreadyKept = false;
};
KeepPlace keepPlaceFor(const std::filesystem::path& target);

// Keeps the damaged file at target, the regular file `read` found, under a free .bad name. It
// gets that name as a second hard link, so the file's own name never stands empty; where hard
// links are refused (a file system without them) it is renamed instead. Returns false with the
// reason when neither works or target is no longer that file; `renamed` tells whether target is
// gone until the new file takes its place.
bool keepDamaged(const std::filesystem::path& target, const DiskFile& read,
                 std::filesystem::path& keptAs, bool& renamed, std::string& reason);

} // namespace plix
