#pragma once

#include "scores/score_table.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// or an empty text when they are. At most 20480 bytes after the length field are read, and no
// more than it announces; an entry whose time is not "mm:ss" (empty, cut off, noise, or never
// read) takes the default entry of its place, so a damaged file never keeps a win out of the
// table. Entries that were read whole and had to be replaced count as damage.
std::string parseScoreFile(std::span<const unsigned char> bytes, HighScoreTable& table);

// What became of a load or a save. A non-empty message is one line for standard error.
struct ScoreFileReport {
    bool ok = true;
    std::string message;
};

// One line to tell the player while a save goes on (that it waits for another game's save).
using ScoreNotice = std::function<void(const std::string& message)>;

// A recorded win: the game it was won in, the winner's name and the time.
struct ScoreWin {
    int game;
    std::string name;
    std::string time;
};

// The score file at one path, shared with any other game running in the same folder.
//
// A save holds an advisory lock (a lock file beside the score file) while it reads the file as
// it is now, enters its wins into that table and writes the result, so two games never erase each
// other's records; it waits for the lock as long as another game holds it. Only where the file
// system has no locks at all does it save without one, re-reading the file just before replacing
// it and starting again when another game changed it meanwhile. The new table goes into an
// exclusively created temporary file that is flushed and renamed over the old one: the file is
// whole, old or new, at every instant. A file read whole and found damaged is first kept as
// "<name>.bad" (or "<name>.bad.1", ...) through a second name for it, so nothing a player had is
// lost; a file that cannot be read is left alone and the save fails. A score file that is not a
// regular file (a device such as /dev/null, a pipe, a socket, a folder), itself or where its
// links lead, switches the records off: it is never written, and the wins stay in the table in
// memory. A score file that is a symbolic link stays one: the file it leads to is saved in its
// own folder. A new file takes the umask's permissions and, in a setgid folder, the folder's
// group, so players of one group can share a folder; a replaced file keeps its permissions.
class ScoreFile {
public:
    explicit ScoreFile(std::filesystem::path path) : path_(std::move(path)) {}

    // Fills `table` from the file. A missing file gives the default table and writes nothing;
    // an unreadable one gives the default table too, and is reported.
    ScoreFileReport load(HighScoreTable& table);

    // Enters a win of `game` into `table` and saves it: the file as it is on disk now, with this
    // win and any earlier one whose save failed entered into it, replaces the old file, and
    // `table` becomes that table. When the save fails, `table` keeps the win, the old file is
    // unchanged and the next save enters the win again.
    ScoreFileReport recordWin(HighScoreTable& table, int game, std::string_view name,
                              std::string_view time, const ScoreNotice& notice = {});

    // Saves `wins`: enters them into the file as it is on disk now and replaces it. `written`
    // receives the table written; it stays empty when nothing was written (a failed save, or
    // records that are switched off, which is no failure).
    ScoreFileReport saveWins(std::span<const ScoreWin> wins, std::optional<HighScoreTable>& written,
                             const ScoreNotice& notice = {});

    // Whether the score file is not a regular file, so no win is ever written to it.
    bool switchedOff() const { return switchedOff_; }

    const std::filesystem::path& path() const { return path_; }

private:
    ScoreFileReport reportDamage(const std::filesystem::path& target, const std::string& what);
    ScoreFileReport saveFailed(const std::string& reason, bool fileExisted) const;
    std::string switchOff(const std::filesystem::path& target, const std::string& kind);

    std::filesystem::path path_;
    std::vector<ScoreWin> unsavedWins_;   // recorded by recordWin, not yet in the file
    std::filesystem::path announcedKeep_; // where the load report said a damaged file is kept
    bool switchedOff_ = false;
    bool toldNoLocks_ = false;
};

// Makes writing past the file-size limit (ulimit -f) fail with an error instead of ending the
// process with SIGXFSZ, so a save that hits the limit is reported and the game goes on. The
// program's main calls it once before the first save; it changes a process-wide setting.
void ignoreFileSizeSignal();

} // namespace plix
