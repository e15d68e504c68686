/*
 * Counts live twice in memory, once as shown and once as not yet saved, and a save merges only the
 * unsaved ones into what the file holds at that moment. The merged result then becomes the shown
 * counts, which is how other running games' deals appear here. A save that is busy or fails drops
 * nothing, since the unsaved counts stay for the next one. Loading comes before any counting,
 * because it overwrites the shown counts but not the unsaved ones.
 */
#include "scores/statistics_file.h"

#include "scores/file_discipline.h"

#include <cerrno>
#include <unistd.h>

namespace plix {

namespace fs = std::filesystem;

namespace {

// Four games' daily results for centuries take less; a larger file is not one.
constexpr std::size_t MaxStatisticsBytes = 8 * 1024 * 1024;

// The statistics in bytes read from disk, or nothing with the reason they are damaged.
std::optional<Statistics> parse(const DiskFile& disk, std::string& reason) {
    // Both callers pass readDisk a limit one byte above the maximum, so 8388608 bytes are still
    // accepted while a longer file shows itself by the extra byte.
    if (disk.bytes.size() > MaxStatisticsBytes) {
        reason = "it is too large to be one";
        return std::nullopt;
    }
    return readStatistics(
        std::string_view(reinterpret_cast<const char*>(disk.bytes.data()), disk.bytes.size()),
        reason);
}

} // namespace

std::string StatisticsFile::load(Statistics& statistics) {
    // Cleared first, so every early return leaves zero counts and not old ones.
    statistics = {};
    const std::string name = path_.string();
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return name + ": the statistics cannot be read (" + reason + ")";
    }
    const DiskFile disk = readDisk(target, MaxStatisticsBytes + 1);
    switch (disk.outcome) {
    case DiskFile::Outcome::Missing:
        return {};
    case DiskFile::Outcome::NotRegular:
        switchedOff_ = true;
        return name + ": the statistics file is " + disk.reason + ": they are not kept";
    case DiskFile::Outcome::Unreadable:
        return name + ": the statistics cannot be read (" + disk.reason +
               "); the file is left as it is, and they are not saved until it can be read";
    case DiskFile::Outcome::Read:
        break;
    }
    removeLeftTemporaries(target);
    if (std::optional<Statistics> read = parse(disk, reason)) {
        statistics = std::move(*read);
        return {};
    }
    // Only the name is chosen here; the damaged file stays in place until a save replaces it.
    // Remembering the name lets that save stay silent if it uses the same one.
    announcedKeep_ = keepPlaceFor(target).path;
    return name + ": the statistics file is damaged (" + reason + "); they count from nothing, " +
           "and it is kept as " + announcedKeep_.filename().string() + " at the next save";
}

// `written` is set only when Written is returned; on Busy or Failed the caller must hold on to
// `changes`.
StatisticsFile::Saved StatisticsFile::save(const Statistics& changes, Statistics& written,
                                           std::string& message, bool wait) {
    message.clear();
    // The message stays empty here because the reason was already given when the flag was set.
    // Nothing clears the flag again.
    if (switchedOff_) {
        return Saved::Failed;
    }
    const std::string name = path_.string();
    const auto failed = [&](const std::string& reason) {
        message = name + ": cannot save the statistics (" + reason +
                  "); they are saved with the next deal";
        return Saved::Failed;
    };
    fs::path target;
    std::string reason;
    if (!followLinks(path_, target, reason)) {
        return failed(reason);
    }
    // Checked before the lock is taken, so no lock file is made beside something like /dev/null.
    if (const std::optional<std::string> kind = notRegularKind(target)) {
        switchedOff_ = true;
        message = name + ": the statistics file is " + *kind + ": they are not kept";
        return Saved::Failed;
    }
    SaveLock lock;
    const SaveLock::Outcome locked = lock.take(
        target, [&] { message = name + ": waiting for another game to save its statistics"; },
        reason, wait);
    if (locked == SaveLock::Outcome::Busy) {
        return Saved::Busy;
    }
    if (locked == SaveLock::Outcome::Failed) {
        return failed(reason);
    }
    removeLeftTemporaries(target);
    // Without a lock another game may replace the file meanwhile: the changes are then added to
    // what it saved.
    constexpr int MaxAttemptsWithoutLock = 20;
    // With a lock the body runs once; only the NoLocks branch below continues the loop. `merged`
    // starts empty each time, so a retry never adds the changes twice.
    for (int attempt = 0; attempt < MaxAttemptsWithoutLock; ++attempt) {
        const DiskFile disk = readDisk(target, MaxStatisticsBytes + 1);
        Statistics merged;
        bool damaged = false;
        switch (disk.outcome) {
        case DiskFile::Outcome::Missing:
            break;
        case DiskFile::Outcome::NotRegular:
            switchedOff_ = true;
            message = name + ": the statistics file is " + disk.reason + ": they are not kept";
            return Saved::Failed;
        case DiskFile::Outcome::Unreadable:
            return failed("it cannot be read: " + disk.reason);
        case DiskFile::Outcome::Read:
            if (std::optional<Statistics> read = parse(disk, reason)) {
                merged = std::move(*read);
            } else {
                damaged = true;
            }
            break;
        }
        // A damaged file goes on even without changes, so that it is set aside and replaced. A
        // missing file with no changes is not created.
        if (changes.empty() && !damaged) {
            written = std::move(merged);
            return Saved::Written;
        }
        addStatistics(merged, changes);
        const std::string text = statisticsText(merged);
        const bool fileExisted = disk.outcome != DiskFile::Outcome::Missing;
        const FileLooks looks{fileExisted, disk.mode, disk.group};
        const fs::path temporary = writeTemporary(
            target, looks,
            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), reason);
        if (temporary.empty()) {
            return failed(reason);
        }
        // If the file held 10 played deals when read and another game has since made it 11, our 2
        // must not replace that with 12: the next attempt reads 11 and writes 13.
        if (locked == SaveLock::Outcome::NoLocks &&
            !readDisk(target, MaxStatisticsBytes + 1).sameAs(disk)) {
            ::unlink(temporary.c_str());
            continue;
        }
        fs::path keptAs;
        bool renamedAway = false;
        // The damaged file is set aside only once its replacement is fully written, so a failed
        // write leaves it where it was.
        if (damaged && !keepDamaged(target, disk, keptAs, renamedAway, reason)) {
            ::unlink(temporary.c_str());
            return failed(reason);
        }
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            // errno is read before unlink, which could overwrite it.
            reason = "its new copy cannot take its place: " + systemReason(errno);
            ::unlink(temporary.c_str());
            // Undoes the setting aside: a file that was moved goes back, otherwise the additional
            // one under the kept name is removed.
            if (renamedAway) {
                ::rename(keptAs.c_str(), target.c_str());
            } else if (!keptAs.empty()) {
                ::unlink(keptAs.c_str());
            }
            return failed(reason);
        }
        syncFolder(target);
        written = std::move(merged);
        if (!keptAs.empty() && keptAs != announcedKeep_) {
            message =
                name + ": the damaged statistics file is kept as " + keptAs.filename().string();
        }
        // Once cleared, damage found by a later save is always reported, as no kept name equals an
        // empty path.
        announcedKeep_.clear();
        return Saved::Written;
    }
    return failed("other games kept changing it while it was saved");
}

StatisticsKeeper::StatisticsKeeper(std::optional<fs::path> file) {
    if (file) {
        file_.emplace(std::move(*file));
    }
}

std::string StatisticsKeeper::load() {
    if (!file_) {
        return {};
    }
    lastTold_ = file_->load(shown_);
    return lastTold_;
}

void StatisticsKeeper::countPlayed(int game) {
    // `game` must be 0 to 3, as it indexes the array directly.
    const auto g = static_cast<std::size_t>(game);
    plix::countPlayed(shown_.games[g]);
    plix::countPlayed(unsaved_.games[g]);
}

void StatisticsKeeper::countWin(int game, int seconds, int presses, std::optional<int> par,
                                std::optional<std::int64_t> day) {
    const auto g = static_cast<std::size_t>(game);
    plix::countWin(shown_.games[g], seconds, presses, par, day);
    plix::countWin(unsaved_.games[g], seconds, presses, par, day);
}

std::string StatisticsKeeper::save(bool wait) {
    if (!file_) {
        return {};
    }
    Statistics written;
    std::string message;
    if (file_->save(unsaved_, written, message, wait) == StatisticsFile::Saved::Written) {
        shown_ = std::move(written);
        unsaved_ = {};
    }
    // A success does not reset lastTold_, so the same failure returning later stays untold unless
    // another message came between.
    if (message.empty() || message == lastTold_) {
        return {};
    }
    lastTold_ = message;
    return message;
}

} // namespace plix
