// libFuzzer target for the score file loader: the input is the bytes of a score file.
// Every input goes through the pure parser; one in 64 also through a real file, and one in 1024
// of those is saved and loaded again. Built and run by `make fuzz`.
#include "scores/score_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace plix;

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "score loader fuzz: %s\n", what);
        std::abort();
    }
}

fs::path makeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "plix-fuzz-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    return pattern;
}

void removeScratchFolder();

const fs::path& scratchFolder() {
    static const fs::path folder = makeScratchFolder();
    // Registered once the path exists, so it runs before the path is destroyed at exit.
    [[maybe_unused]] static const bool removedAtExit = std::atexit(removeScratchFolder) == 0;
    return folder;
}

void removeScratchFolder() {
    fs::remove_all(scratchFolder());
}

// Whatever the parser read, no entry keeps a win out: the fastest possible win under the
// smallest name takes place 0 of every game (an equal entry there is the same result). Writing
// the table out and reading it back gives the same table and no complaint.
void checkTableSurvivesAWin(HighScoreTable table) {
    for (int game = 0; game < ScoreGames; ++game) {
        insertScore(table, game, "", "00:00");
        check(table.name(game, 0).empty() && table.time(game, 0) == "00:00",
              "a win of 00:00 does not enter the table at place 0");
    }
    const ScoreFileBytes bytes = scoreFileBytes(table);
    HighScoreTable again;
    check(parseScoreFile(bytes, again).empty(), "a written table reads back as damaged");
    check(again == table, "a written table reads back changed");
}

void checkFileLoader(std::span<const std::uint8_t> input, const HighScoreTable& parsed, bool intact,
                     bool alsoSave) {
    const fs::path path = scratchFolder() / ScoreFileName;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()),
               static_cast<std::streamsize>(input.size()));
    ScoreFile scores(path);
    HighScoreTable loaded;
    const ScoreFileReport report = scores.load(loaded);
    check(report.ok == intact, "the file loader and the parser disagree on damage");
    check(report.ok == report.message.empty(), "a damaged file has no message, or a whole one has");
    check(loaded == parsed, "the file loader and the parser read different tables");
    if (alsoSave) {
        check(scores.recordWin(loaded, 3, "Fuzz", "01:00").ok, "saving a win failed");
        HighScoreTable reloaded;
        check(ScoreFile(path).load(reloaded).ok && reloaded == loaded,
              "a saved file reads back changed");
        check(intact || fs::exists(path.string() + ".bad"), "the damaged file was not kept");
    }
    for (const auto& item : fs::directory_iterator(scratchFolder())) {
        fs::remove_all(item.path());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint64_t inputs = 0;
    const std::span<const std::uint8_t> input(data, size);
    HighScoreTable table;
    const std::string damage = parseScoreFile(input, table);
    const bool intact = damage.empty();
    if (intact) {
        check(size >= ScoreFileSize, "a short input reads as whole");
        const ScoreFileBytes written = scoreFileBytes(table);
        check(std::memcmp(written.data(), data, ScoreFileSize) == 0,
              "a whole file does not write back byte for byte");
    }
    checkTableSurvivesAWin(table);
    ++inputs;
    if (inputs % 64 == 0) {
        checkFileLoader(input, table, intact, inputs % (64 * 1024) == 0);
    }
    return 0;
}
