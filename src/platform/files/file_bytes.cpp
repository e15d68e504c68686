/*
 * Loads a whole file into a byte vector, and replaces a file through a temporary one that takes
 * over its name at the end. Neither function keeps state between calls.
 */
#include "platform/files/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plix {

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // The stream was opened at its end, so its position is the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A short read counts as a failure; an empty file gives an empty vector, not nullopt.
    if (in.gcount() != size) {
        return std::nullopt;
    }
    return bytes;
}

bool replaceFileBytes(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error) {
    // The temporary stands in target's folder because rename replaces a file atomically only
    // within one file system.
    std::filesystem::path temporary = target;
    temporary += ".new-XXXXXX";
    std::string name = temporary.string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644); // the umask still applies at creation; mkstemp makes it owner-only
    bool written = true;
    // write may take fewer bytes than asked, so done advances by what it took; an interrupted call
    // is repeated.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        if (written) {
            done += static_cast<std::size_t>(count);
        }
    }
    const int writeError = errno;
    // Flushing comes before the rename, so target's name does not pass to data still waiting to
    // reach the disk.
    written = written && ::fsync(fd) == 0;
    const int syncError = errno;
    ::close(fd);
    if (!written || ::rename(name.c_str(), target.c_str()) != 0) {
        error = std::strerror(written ? errno : (bytes.empty() ? syncError : writeError));
        ::unlink(name.c_str());
        return false;
    }
    return true;
}

} // namespace plix
