#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plix {

// The settings file, kept beside the score file in the same folder.
constexpr const char* SettingsFileName = "plix.cfg";

// The player's settings that outlive the game: a small UTF-8 text file of `key=value` lines
// (blank lines and lines starting with # are skipped). Keys this version does not know are kept
// as they stand when the file is written again, so an older game never erases a newer one's.
//
// A missing file is no fault: every setting has its default. A file that cannot be read is
// reported and left alone; no save replaces it, as its contents are unknown. A damaged file (not
// UTF-8, a line that is not key=value, larger than any settings file) is reported, the lines that
// could be read are used, and the next save first keeps the old file as "<name>.bad". A save
// writes a new file beside the old one and renames it into place, so the file is whole, old or
// new, at every instant.
class KeptSettings {
public:
    explicit KeptSettings(std::filesystem::path path) : path_(std::move(path)) {}

    // Reads the file; returns one line for the player when it could not be read whole, or an empty
    // text.
    std::string load();

    // Whether the file was there when it was loaded or has been written since.
    bool present() const { return present_; }

    std::optional<std::string_view> value(std::string_view key) const;
    // Changes or adds a setting; it reaches the file at the next save.
    void set(std::string_view key, std::string_view value);
    // Takes a setting out; the file loses it at the next save.
    void remove(std::string_view key);

    // Writes the settings; returns one line for the player when they could not be written, or an
    // empty text.
    std::string save();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<std::pair<std::string, std::string>> entries_; // in the file's order
    bool present_ = false;
    bool unreadable_ = false; // the file is there but could not be read: never replace it
    bool damaged_ = false;    // the file on disk is kept aside before it is replaced
};

} // namespace plix
