#include "platform/web/kept_files.h"

#include "platform/files/file_bytes.h"

#include <algorithm>
#include <ostream>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace plix {

namespace fs = std::filesystem;

namespace {

bool readWhole(const fs::path& file, std::string& bytes) {
    const auto read = readFileBytes(file);
    if (!read) {
        return false;
    }
    bytes.assign(read->begin(), read->end());
    return true;
}

} // namespace

KeptFiles::KeptFiles(fs::path folder, std::vector<std::string> prefixes, FileStore& store,
                     std::ostream& report)
    : folder_(std::move(folder)), prefixes_(std::move(prefixes)), store_(store), report_(report) {}

bool KeptFiles::isKept(std::string_view name) const {
    return std::any_of(prefixes_.begin(), prefixes_.end(),
                       [name](const std::string& prefix) { return name.starts_with(prefix); });
}

void KeptFiles::markAllKept() {
    kept_.clear();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (isKept(name) && entry.is_regular_file(error)) {
            Seen seen;
            changed(entry.path(), seen);
            kept_.emplace(name, std::move(seen));
        }
    }
}

// Reads the file when its size or time differ from what was seen; true when its bytes did.
// A save that renames a new file over the old one gives it a new file number; one that writes in
// place changes its time, though only to the second.
bool KeptFiles::changed(const fs::path& file, Seen& seen) const {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    const Seen::Stamp written{status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    if (size == seen.size && written == seen.written && !seen.bytes.empty()) {
        return false;
    }
    std::string bytes;
    if (!readWhole(file, bytes)) {
        return false;
    }
    seen.size = size;
    seen.written = written;
    if (bytes == seen.bytes) {
        return false;
    }
    seen.bytes = std::move(bytes);
    return true;
}

// A file the store refused is tried again when it changes again, as a failed save of the game is
// tried again at the next win.
void KeptFiles::keepChanged() {
    std::error_code error;
    for (auto seen = kept_.begin(); seen != kept_.end();) {
        if (!fs::exists(folder_ / seen->first, error) && !error) {
            store_.remove(seen->first);
            seen = kept_.erase(seen);
        } else {
            ++seen;
        }
    }
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        if (!isKept(name) || !entry.is_regular_file(error)) {
            continue;
        }
        Seen& seen = kept_[name];
        if (!changed(entry.path(), seen)) {
            continue;
        }
        std::string reason;
        const auto* data = reinterpret_cast<const std::uint8_t*>(seen.bytes.data());
        if (!store_.store(name, {data, seen.bytes.size()}, reason)) {
            report_ << "plix: " << name << " cannot be kept in the browser's storage (" << reason
                    << "); it stays in this page while it is open, and its next change "
                       "tries again\n";
        }
    }
}

} // namespace plix
