// Records one win in a score file as the game does, a load and then a save, and says how the save
// went: status 0 when it was saved. The score tests run it under strace to kill it at each step.
// Usage: score_save_probe FILE NAME TIME
#include "scores/score_file.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: score_save_probe FILE NAME TIME\n");
        return 2;
    }
    ::getppid(); // marks where the program's start-up ends in a trace
    plix::ScoreFile scores(argv[1]);
    plix::HighScoreTable table;
    scores.load(table);
    const plix::ScoreFileReport saved = scores.recordWin(table, 0, argv[2], argv[3]);
    if (!saved.message.empty()) {
        std::fprintf(stderr, "%s\n", saved.message.c_str());
    }
    return saved.ok ? 0 : 1;
}
