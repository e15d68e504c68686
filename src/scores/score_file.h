#pragma once

#include "scores/score_table.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace plix {

// The score file, looked up in the working directory.
constexpr const char* ScoreFileName = "plixhigh.scr";

// A score file is a 4-byte little-endian length, always written as 20480, then the table.
constexpr std::uint32_t ScoreFileLength = ScoreTableSize;
constexpr std::size_t ScoreFileSize = 4 + ScoreTableSize;

using ScoreFileBytes = std::array<unsigned char, ScoreFileSize>;

// The bytes of the score file that holds `table`.
ScoreFileBytes scoreFileBytes(const HighScoreTable& table);

// Reads the bytes of a score file into `table` and returns why they are not a whole score file,
// or an empty text when they are. A length field above 20480 reads 20480 bytes; one below leaves
// the rest of the table empty. Bytes that end before the length field's count keep every entry
// they hold whole and give every other entry its default, so a damaged file still lets wins count.
std::string parseScoreFile(std::span<const unsigned char> bytes, HighScoreTable& table);

// What became of a load or a save. A non-empty message is one line for standard error.
struct ScoreFileReport {
    bool ok = true;
    std::string message;
};

// The score file at one path, remembering between load and save whether the file found there was
// damaged. A damaged file is left as it is until the next save, which first keeps it beside the
// new one as "<name>.bad" (or "<name>.bad.1", ... when that is taken), so nothing a player had is
// lost. A save writes a temporary file beside the target and renames it over the old one: a save
// that fails at any step leaves the old file exactly as it was.
class ScoreFile {
public:
    explicit ScoreFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Fills `table` from the file. A missing file gives the default table and writes nothing;
    // an unreadable one gives the default table too, and is reported.
    ScoreFileReport load(HighScoreTable& table);

    // Replaces the file by one holding `table`. On failure the table is not touched, the old file
    // is unchanged and the next save tries again.
    ScoreFileReport save(const HighScoreTable& table);

    const std::filesystem::path& path() const { return path_; }

private:
    ScoreFileReport reportDamage(const std::string& what);
    ScoreFileReport saveFailed(const std::string& reason) const;

    std::filesystem::path path_;
    bool keepBeforeSave_ = false;         // the file found at load time was damaged
    std::filesystem::path announcedKeep_; // where the load report said it would be kept
};

// Makes writing past the file-size limit (ulimit -f) fail with an error instead of ending the
// process with SIGXFSZ, so a save that hits the limit is reported and the game goes on. The
// program's main calls it once before the first save; it changes a process-wide setting.
void ignoreFileSizeSignal();

} // namespace plix
