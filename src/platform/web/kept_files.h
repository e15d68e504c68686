#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// Storage that outlives the page (the browser's), holding whole files by name.
class FileStore {
public:
    virtual ~FileStore() = default;
    // Keeps the bytes under the name; on failure returns false with the reason.
    virtual bool store(std::string_view name, std::span<const std::uint8_t> bytes,
                       std::string& error) = 0;
    // Forgets the file kept under the name.
    virtual void remove(std::string_view name) = 0;
};

// Keeps the files of a folder whose names start with one of the prefixes (the score file and the
// damaged copies kept beside it, the settings file) in a store: the game reads and writes them as
// files, and every file that changed since it was last kept is kept again. A store that refuses is
// reported; the file stays in the folder, so the scores are not lost while the page is open.
class KeptFiles {
public:
    KeptFiles(std::filesystem::path folder, std::vector<std::string> prefixes, FileStore& store,
              std::ostream& report);

    // Takes the files now in the folder as kept, as the store handed them in.
    void markAllKept();
    // Keeps every file that changed since it was last kept, and forgets those that are gone (a
    // game in progress that was won).
    void keepChanged();

private:
    struct Seen {
        struct Stamp {
            std::uintmax_t fileNumber = 0;
            long long seconds = 0;
            long long nanoseconds = 0;
            bool operator==(const Stamp&) const = default;
        };
        std::uintmax_t size = 0;
        Stamp written;
        std::string bytes;
    };

    bool changed(const std::filesystem::path& file, Seen& seen) const;
    bool isKept(std::string_view name) const;

    std::filesystem::path folder_;
    std::vector<std::string> prefixes_;
    FileStore& store_;
    std::ostream& report_;
    std::map<std::string, Seen, std::less<>> kept_;
};

} // namespace plix
