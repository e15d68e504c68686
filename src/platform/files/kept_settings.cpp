/*
 * Keeps key=value settings in memory between a text file's load and its save. load fills entries_
 * and records in unreadable_ and damaged_ what it met; save goes by those flags to decide whether
 * it may replace the file and whether to copy the old one aside first. Both return an empty string
 * on success and otherwise a message for the player, so a bad file never stops the caller.
 */
#include "platform/files/kept_settings.h"

#include "platform/files/file_bytes.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace plix {

namespace fs = std::filesystem;

namespace {

// Far more than any settings file holds; a larger file is not one.
constexpr std::uintmax_t MaxSettingsBytes = 64 * 1024;

// Checks that each lead byte is followed by its number of continuation bytes: C3 A9 passes, while
// C3 at the end of the text fails. C0 and C1 are refused as leads since they could only encode
// ASCII in two bytes.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        int more = 0;
        if (lead < 0x80) {
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
        } else {
            return false;
        }
        for (; more > 0; --more, ++i) {
            if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                return false;
            }
        }
    }
    return true;
}

bool isKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}

} // namespace

std::string KeptSettings::load() {
    // Everything from an earlier load is dropped first, so load can be called again on the same
    // object.
    entries_.clear();
    present_ = false;
    unreadable_ = false;
    damaged_ = false;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and fails below
    // as unreadable instead of passing for a missing file.
    const fs::file_status status = fs::symlink_status(path_, error);
    if (!fs::exists(status)) {
        return {};
    }
    present_ = true;
    const std::string name = path_.filename().string();
    std::ifstream in(path_, std::ios::binary);
    const std::uintmax_t size = fs::file_size(path_, error);
    if (!in || error || !fs::is_regular_file(fs::status(path_, error))) {
        unreadable_ = true;
        return name + " cannot be read; the game goes on with its defaults and leaves it as it is";
    }
    // The size is checked before the content is read, so a huge file is never pulled into memory.
    if (size > MaxSettingsBytes) {
        damaged_ = true;
        return name + " is too large to be a settings file; the game goes on with its defaults";
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    if (in.bad()) {
        unreadable_ = true;
        return name + " cannot be read; the game goes on with its defaults and leaves it as it is";
    }
    if (!isUtf8(text)) {
        damaged_ = true;
        return name + " is not UTF-8 text; the game goes on with its defaults";
    }
    int badLine = 0;
    int lineNumber = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // Files with CR LF line ends read the same as those with LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // These lines are not stored, so a later save writes the file without them.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first equals sign splits the line: a=b=c gives key a and value b=c. A repeated key
        // takes its last value, through set.
        const std::size_t equals = line.find('=');
        const std::string_view key =
            std::string_view(line).substr(0, std::min(equals, line.size()));
        if (equals == std::string::npos || !isKey(key)) {
            // Line numbers start at 1, so 0 means none yet; the first bad line is the one
            // reported.
            badLine = badLine == 0 ? lineNumber : badLine;
            continue;
        }
        set(key, std::string_view(line).substr(equals + 1));
    }
    // The good lines stay in entries_; damaged_ makes the next save keep a copy of the file.
    if (badLine != 0) {
        damaged_ = true;
        return name + ": line " + std::to_string(badLine) +
               " is not a setting (key=value); the game goes on with the settings it could read";
    }
    return {};
}

// The view points into entries_, so use it before the next load, set or remove.
std::optional<std::string_view> KeptSettings::value(std::string_view key) const {
    for (const auto& [name, value] : entries_) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

// A known key keeps its place and a new one goes last, which is also the order save writes. Keys
// must satisfy isKey and values hold no line break, or load will not read them back.
void KeptSettings::set(std::string_view key, std::string_view value) {
    for (auto& [name, kept] : entries_) {
        if (name == key) {
            kept = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

void KeptSettings::remove(std::string_view key) {
    std::erase_if(entries_, [key](const auto& entry) { return entry.first == key; });
}

std::string KeptSettings::save() {
    const std::string name = path_.filename().string();
    // Replacing a file whose content was never seen would lose it.
    if (unreadable_) {
        return name + " could not be read, so it is left as it is: the settings are not kept";
    }
    std::string text;
    for (const auto& [key, value] : entries_) {
        text += key + '=' + value + '\n';
    }
    std::string error;
    if (damaged_) {
        fs::path kept = path_;
        kept += ".bad";
        std::error_code copyError;
        fs::copy_file(path_, kept, fs::copy_options::overwrite_existing, copyError);
        // When the copy fails the damaged file is not overwritten, unless it has vanished since
        // and there is nothing left to keep.
        if (copyError && fs::exists(path_)) {
            return name + " is damaged and could not be kept as " + kept.filename().string() +
                   " (" + copyError.message() + "): it is left as it is";
        }
    }
    if (!replaceFileBytes(path_, text, error)) {
        return name + " could not be written (" + error + "); the settings are not kept";
    }
    present_ = true;
    // The file is now whole, so the next save must not copy it over the .bad one.
    damaged_ = false;
    return {};
}

} // namespace plix
