// End-to-end: what the program says and the status it ends with, for the mistakes and faults a
// player or a script can make; headless, and in a window on SDL's offscreen driver.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace plix {
namespace {

namespace fs = std::filesystem;

// What one finished run leaves behind, filled in by runPlix. The two texts are already copied out
// of the folder, so they stay readable after the caller removes it.
struct Run {
    // Stays -1 when the shell did not exit normally; no exit status is negative, so it matches no
    // expected value.
    int status = -1;
    std::string out;
    std::string err;
    fs::path folder;
};

// A file that cannot be opened reads as an empty string, so missing output shows up as a failed
// expectation rather than an exception.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// Runs `environment plix arguments` in a fresh folder holding s.txt with the script text.
// The folder stays for the test to look into; each test removes its own.
Run runPlix(const std::string& environment, const std::string& arguments,
            const std::string& script) {
    // Keeps the folders of one process apart; the process id in the name does the same for test
    // processes running at once.
    static int runNumber = 0;
    Run run;
    run.folder = fs::temp_directory_path() /
                 ("plix-status-" + std::to_string(getpid()) + "-" + std::to_string(runNumber++));
    fs::create_directories(run.folder);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts. The file is made even for an empty script.
    std::ofstream(run.folder / "s.txt", std::ios::binary) << script;
    // LeakSanitizer would report the display libraries' one-time allocations; the headless
    // program's leaks are watched by the app's end-to-end tests.
    const std::string command = "cd '" + run.folder.string() + "' && env " + environment +
                                " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\""
                                " SDL_AUDIODRIVER=dummy '" PLIX_BINARY "' " +
                                arguments + " >out.txt 2>err.txt";
    // Blocks until the program ends, so both output files are complete when read. The shell
    // expands the environment text after the cd, which is why a case can use $PWD for its own run
    // folder and pass -u options to env.
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(run.folder / "out.txt");
    run.err = readFile(run.folder / "err.txt");
    return run;
}

constexpr const char* Headless = "--headless --now 2026-03-01T10:00:00";
// Goes in as environment, ahead of the program's path, whereas Headless goes in as arguments.
constexpr const char* Offscreen = "SDL_VIDEODRIVER=offscreen";

// One command line and its expected outcome. The message need only occur somewhere in the error
// output, and arguments is a std::string because cases join it from pieces.
struct StatusCase {
    const char* environment;
    std::string arguments;
    const char* script;
    int status;
    const char* message;
};

// Uses EXPECT rather than ASSERT, so one failing case neither stops the later ones nor skips
// removing its folder.
void expectStatuses(const StatusCase* begin, const StatusCase* end) {
    for (const auto* test = begin; test != end; ++test) {
        const auto run = runPlix(test->environment, test->arguments, test->script);
        EXPECT_EQ(run.status, test->status) << test->arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(test->message), std::string::npos)
            << test->arguments << ": " << run.err;
        fs::remove_all(run.folder);
    }
}

// Values sit outside the accepted ranges, such as 0 and 9 for a scale of 1 to 8. The number after
// s.txt is the line at fault: the bad wait follows a valid state, so it is reported as s.txt:2.
TEST(Status, MistakesInTheCommandLineOrScriptEndWithTwo) {
    const std::string headless = Headless;
    const StatusCase cases[] = {
        {"", headless + " --script s.txt", "click -2147483648 243\n", 2,
         "s.txt:1: click coordinates must be whole numbers from -100000 to 100000"},
        {"", headless + " --script s.txt", "move 2147483647 0\nwait 20\n", 2,
         "s.txt:1: move coordinates"},
        {"", headless + " --script s.txt", "state\nwait 2000000000\n", 2,
         "s.txt:2: wait expects a number of milliseconds from 0 to 86400000 (a day)"},
        {"", headless + " --script ''", "", 2, "--script needs a file name"},
        {"", headless + " --script", "", 2, "--script needs a file name"},
        {"", headless + " --script .", "", 2, ".: is a folder, not a script"},
        {"", headless + " --script s.txt --script s.txt", "state\n", 2, "--script given twice"},
        {"", headless + " --script /dev/zero", "", 2,
         "/dev/zero: the script is larger than 16 MiB"},
        {"", "--scale 0", "", 2, "--scale needs a whole number from 1 to 8"},
        {"", "--scale 9", "", 2, "--scale needs a whole number from 1 to 8"},
        {"", "--scale 2x", "", 2, "--scale needs a whole number from 1 to 8"},
        {"", "--scale", "", 2, "--scale needs a whole number from 1 to 8"},
        {"", "--scale 2 --scale 3", "", 2, "--scale given twice"},
        {"", headless + " --lang en --lang de", "", 2, "--lang given twice"},
        {"", headless + " --scale 2", "", 2, "--scale only applies to the window"},
        {"", "--now 2026-03-01T10:00:00", "", 2, "--now only applies with --headless"},
        {"", "--headless --now 1970-06-01T10:00:00", "", 2,
         "--now needs a date in 1971 or later, such as 2026-03-01T10:00:00"},
        {"", "--headless --now 2026-13-01T10:00:00", "", 2,
         "--now needs a local date and time such as 2026-03-01T10:00:00"},
        // A scripted run never writes to the player's own scores.
        {"", headless + " --data-folder --script s.txt", "state\n", 2,
         "--data-folder only applies to the window, not with --headless\n\nUsage: plix"},
    };
    expectStatuses(std::begin(cases), std::end(cases));
}

// The -u options drop variables inherited from the desktop running the tests, which could
// otherwise let a real window open. The second case relies on no display server answering at
// :4711.
TEST(Status, WithoutADisplayTheWindowSaysSoAndEndsWithOne) {
    const StatusCase cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", "", 1,
         "cannot open the window: no display to show it on (DISPLAY is not set)"},
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711", "", "", 1,
         "cannot open the window: the display DISPLAY=:4711 cannot be reached"},
    };
    expectStatuses(std::begin(cases), std::end(cases));
}

// XDG_DATA_HOME names the script file that runPlix always writes, so no folder can be created
// beneath it. The offscreen driver keeps a missing display from being the failure instead.
TEST(Status, ADataFolderThatCannotBeMadeEndsWithOne) {
    const StatusCase cases[] = {
        {"XDG_DATA_HOME=\"$PWD/s.txt\" SDL_VIDEODRIVER=offscreen", "--data-folder", "", 1,
         "/s.txt is not a folder"},
    };
    expectStatuses(std::begin(cases), std::end(cases));
}

// The three bytes are the UTF-8 form of a single character, U+6F22. The expected status is 0:
// leaving it out is reported but does not fail the run.
TEST(Status, AScriptsRunTimeProblemsNameItsFileAndLine) {
    const StatusCase cases[] = {
        {"", std::string(Headless) + " --script s.txt", "state\ntype \xE6\xBC\xA2\n", 0,
         "plix: s.txt:2: type: characters that Windows-1250 cannot hold were left out"},
    };
    expectStatuses(std::begin(cases), std::end(cases));
}

// The folder "missing" is never created, so the first shot fails. The state output and b.png then
// show that the later lines still ran, although the final status is 1.
TEST(Status, AShotThatCannotBeWrittenEndsTheRunWithOneAfterTheRest) {
    const std::string script = "shot missing/a.png\nstate\nshot b.png\n";
    for (const std::string& mode : {std::string(Headless), std::string()}) {
        // An empty mode means the window, which gets the offscreen driver and a closing exit line;
        // the headless run ends without one.
        const auto run = runPlix(mode.empty() ? Offscreen : "", mode + " --script s.txt",
                                 mode.empty() ? script + "exit\n" : script);
        EXPECT_EQ(run.status, 1) << mode << run.err;
        EXPECT_NE(run.err.find("plix: s.txt:1: shot: cannot write missing/a.png"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find("\"screen\":0"), std::string::npos) << "the run went on";
        EXPECT_TRUE(fs::exists(run.folder / "b.png")) << mode;
        fs::remove_all(run.folder);
    }
}

// At scale 3 a picture of the enlarged window would be 1299 pixels wide; the shot has to stay at
// 433.
TEST(Status, AScaledWindowStillShootsTheClientPicture) {
    const auto run = runPlix(Offscreen, "--scale 3 --script s.txt", "shot a.png\nexit\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string shot = readFile(run.folder / "a.png");
    // Stops here if the file is missing or too short, since substr throws when its start lies past
    // the end.
    ASSERT_GT(shot.size(), 24u);
    // A PNG holds its width and height as big-endian 32-bit numbers from byte 16, after the 8-byte
    // signature and the chunk's length and type. 0x01B1 is 256 + 177 = 433. The explicit length 8
    // is needed because the literal starts with a zero byte and would otherwise give an empty
    // string.
    EXPECT_EQ(shot.substr(16, 8), std::string("\0\0\x01\xB1\0\0\x01\xB1", 8)) << "433 x 433";
    fs::remove_all(run.folder);
}

} // namespace
} // namespace plix
