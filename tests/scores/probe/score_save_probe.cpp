// Records wins in a score file as the game does, a load and then a save for each win, and says
// how the saves went: status 0 when every one was saved. The score tests run it under strace to
// kill it at each step or fail a call, and many at once to save together. With PLIX_PROBE_TIMES
// set it prints how long each save took, in milliseconds, one line each.
// Usage: score_save_probe FILE GAME NAME TIME [GAME NAME TIME]...
#include "scores/score_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: score_save_probe FILE GAME NAME TIME [GAME NAME TIME]...\n");
        return 2;
    }
    ::getppid(); // marks where the program's start-up ends in a trace
    const bool printTimes = std::getenv("PLIX_PROBE_TIMES") != nullptr;
    plix::ScoreFile scores(argv[1]);
    plix::HighScoreTable table;
    if (const plix::ScoreFileReport loaded = scores.load(table); !loaded.message.empty()) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
    }
    const auto tell = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
    };
    bool allSaved = true;
    for (int win = 2; win + 2 < argc; win += 3) {
        const auto start = std::chrono::steady_clock::now();
        const plix::ScoreFileReport saved =
            scores.recordWin(table, std::atoi(argv[win]), argv[win + 1], argv[win + 2], tell);
        if (printTimes) {
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            std::printf("%lld\n", static_cast<long long>(took.count()));
        }
        if (!saved.message.empty()) {
            tell(saved.message);
        }
        allSaved = allSaved && saved.ok;
    }
    return allSaved ? 0 : 1;
}
