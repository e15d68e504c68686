/*
 * Tests the script language from text to events. parseScript and loadScript turn source into a
 * list of commands or into one error message that names the place, and ScriptRunner then plays the
 * commands against a form and a host. Both of those are replaced here by recorders: the form
 * writes each event into a log, and the host notes waits, shots and the exit without performing
 * them. A command may stop halfway while the form animates, so the runner's tests also cover
 * resuming it.
 */
#include "platform/host/script.h"
#include "platform/loop/loop_scheduler.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plix {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const char* source = "# a comment\n"
                         "move 10 20 ctrl\n"
                         "down 1 2 right   # trailing comment\n"
                         "up 3 4\n"
                         "click 5 6 middle\n"
                         "keydown ctrl\n"
                         "keyup a\n"
                         "key 7\n"
                         "key 76\n"
                         "type Anna # not a comment\n"
                         "wait 65000\n"
                         "shot out.png\n"
                         "\n"
                         "close\n"
                         "state\n"
                         "exit\n";
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript(source, "s.txt", script, error)) << error;
    ASSERT_EQ(script.commands.size(), 14u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Move);
    EXPECT_TRUE(c[0].ctrl);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].button, MouseButton::Right);
    // The script's up names no button, so the left one is assumed.
    EXPECT_EQ(c[2].button, MouseButton::Left);
    EXPECT_EQ(c[3].button, MouseButton::Middle);
    EXPECT_EQ(c[0].x(), 10);
    EXPECT_EQ(c[0].y(), 20);
    EXPECT_EQ(c[4].key(), 17);
    // A letter stands for its upper-case code, so a gives 65.
    EXPECT_EQ(c[5].key(), 'A');
    // One digit is the key with that character, code 55, while the longer number 76 on the next
    // line is taken as the code itself.
    EXPECT_EQ(c[6].key(), '7');
    EXPECT_EQ(c[7].key(), 76);
    // The text of type runs to the end of the line, so a # belongs to it; after down the same sign
    // began a comment.
    EXPECT_EQ(script.text(c[8]), "Anna # not a comment");
    EXPECT_EQ(c[9].milliseconds(), 65000);
    EXPECT_EQ(script.text(c[10]), "out.png");
    EXPECT_EQ(c[13].kind, Kind::Exit);
}

TEST(Script, NamesFileLineAndProblemOfAMalformedLine) {
    // Each expected text is the start of the message, and some are cut short where another case
    // already has the full wording. Numbers too large for an int must give the same range message
    // as those just past the limit.
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"state\njump 1 2\n", "s.txt:2: unknown command 'jump'"},
        {"move 1\n", "s.txt:1: move expects X Y"},
        {"move 1 x\n", "s.txt:1: move coordinates must be whole numbers"},
        {"click 1 2 thumb\n", "s.txt:1: click expects left, right, middle or nothing after X Y"},
        {"move 1 2 shift\n", "s.txt:1: move expects ctrl or nothing after X Y"},
        {"key ctrlx\n", "s.txt:1: key expects one key"},
        {"key 256\n", "s.txt:1: key expects one key"},
        {"wait -5\n", "s.txt:1: wait expects a number of milliseconds from 0 to 86400000"},
        {"wait 86400001\n", "s.txt:1: wait expects a number of milliseconds from 0 to 86400000"},
        {"wait 2000000000\n", "s.txt:1: wait expects"},
        {"click -2147483648 243\n", "s.txt:1: click coordinates must be whole numbers from "
                                    "-100000 to 100000"},
        {"click 2147483647 183\n", "s.txt:1: click coordinates must"},
        {"click 5 2147483647\n", "s.txt:1: click coordinates must"},
        {"move 100001 0\n", "s.txt:1: move coordinates must"},
        {"down 0 99999999999999999999\n", "s.txt:1: down coordinates must"},
        {"shot picture.jpg\n", "s.txt:1: shot expects one file name ending in .png"},
        {"shot a\x01b.png\n", "s.txt:1: shot expects a file name without control characters"},
        {"\n\nstate now\n", "s.txt:3: state takes no arguments"},
        {"\xEF\xBB\xBFstate\njump\n", "s.txt:2: unknown command 'jump'"},
        {"\x1B[31mred\n", "s.txt:1: unknown command '\\x1B[31mred'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFstate\n", "s.txt:1: unknown command '\\xEF\\xBB\\xBFstate'"},
    };
    for (const auto& test : cases) {
        Script script;
        std::string error;
        // One byte order mark at the start is skipped. With two, the second becomes part of the
        // first word and is shown escaped in the message.
        EXPECT_FALSE(parseScript(test.source, "s.txt", script, error)) << test.source;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind(test.expected, 0), 0u) << error;
    }
}

TEST(Script, AcceptsTheBoundsThemselves) {
    Script script;
    std::string error;
    // Both ends of each range are allowed; one step further, 100001 or 86400001, is refused in the
    // test above.
    ASSERT_TRUE(parseScript("\xEF\xBB\xBFmove -100000 100000\nwait 86400000\n", "s", script, error))
        << error;
    EXPECT_EQ(script.commands[0].x(), -100000);
    EXPECT_EQ(script.commands[0].y(), 100000);
    EXPECT_EQ(script.commands[1].milliseconds(), 86'400'000);
}

TEST(Script, RefusesOversizedScriptsAndLinesWithoutEchoingThem) {
    const std::string longWord(MaxScriptLineBytes + 1, 'x');
    // This one has no newline at its end, so the limit must also hold for a last line that is
    // never closed.
    const std::string longLine = "type " + std::string(MaxScriptLineBytes, 'a');
    // Made of newlines only, so each line is empty and just the limit on the whole script can be
    // hit. That message carries no line number.
    const std::string huge(MaxScriptBytes + 1, '\n');
    const struct {
        std::string source;
        std::string expected;
    } cases[] = {
        {longWord + "\n", "s.txt:1: the line is longer than 64 KiB"},
        {"state\n" + longLine, "s.txt:2: the line is longer than 64 KiB"},
        {huge, "s.txt: the script is larger than 16 MiB"},
        {std::string(40, 'y'), "s.txt:1: unknown command '" + std::string(32, 'y') + "\u2026'"},
    };
    for (const auto& test : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(parseScript(test.source, "s.txt", script, error));
        // Compared in full, unlike the prefixes above, so the message cannot carry any of the
        // oversized line. An unknown word of 40 letters is quoted as its first 32 and an ellipsis.
        EXPECT_EQ(error, test.expected);
    }
}

// Control characters, malformed UTF-8 and invisible marks come out as \x escapes byte by byte,
// while ordinary accented letters stay as they are. The limit of 32 applies before escaping.
TEST(Script, ExcerptsAreShortAndPrintable) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"plain", "plain"},
        {"tab\there\x7F", "tab\\x09here\\x7F"},
        {"\xC3\xB6r\xC3\xBCl \xE2\x80\xA6", "\xC3\xB6r\xC3\xBCl \xE2\x80\xA6"}, // örül …: kept
        {"\xEF\xBB\xBF"
         "bom",
         "\\xEF\\xBB\\xBF"
         "bom"},
        {"\xE2\x80\xAE"
         "evil",
         "\\xE2\\x80\\xAE"
         "evil"}, // a right-to-left override
        {"bad\xC3(\xFF\xC0\xAF", "bad\\xC3(\\xFF\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate
        {std::string(33, 'z'), std::string(32, 'z') + "\u2026"},
        {std::string(32, 'z'), std::string(32, 'z')},
        {std::string(40, '\0'),
         [] {
             std::string escaped;
             // Forty zero bytes are cut to 32, and each of those becomes four characters, so the
             // excerpt is 128 characters and the ellipsis.
             for (int i = 0; i < 32; ++i) {
                 escaped += "\\x00";
             }
             return escaped + "\u2026";
         }()},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(printableExcerpt(test.text), test.expected);
    }
}

TEST(Script, LoadRefusesFoldersEndlessStreamsAndPipesWithoutAWriter) {
    const std::string fifo =
        ::testing::TempDir() + "plix_script_fifo_" + std::to_string(::getpid());
    // A plain open for reading would block on this pipe until a writer came, so the loader has to
    // notice that there is none.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {".", ".: is a folder, not a script"},
        {"/dev/zero", "/dev/zero: the script is larger than 16 MiB"},
        {"/no/such/script.txt", "/no/such/script.txt: cannot open the script: No such file or "
                                "directory"},
        {fifo, fifo + ": nothing is writing to this pipe; start its writer first"},
    };
    for (const auto& test : cases) {
        Script script;
        std::string error;
        // /dev/zero never ends, so this returns only because reading stops once the size limit is
        // passed.
        EXPECT_FALSE(loadScript(test.path, script, error));
        EXPECT_EQ(error, test.expected);
    }
    std::remove(fifo.c_str());
}

// A pipe with a writer is read to its end, whether the writer has written yet or not, as the
// shell's `--script <(...)` gives it.
TEST(Script, LoadReadsAPipeWhoseWriterIsThere) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Opening this path on Linux gives a further descriptor for the same pipe, so the loader can
    // be handed a path although the pipe has no name in the file system.
    const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
    // Writing from a second thread leaves it open whether the loader or the writer comes first.
    // Closing the write end is what gives the loader its end of file; while it stays open, a read
    // to the end would wait.
    std::thread writer([&] {
        const std::string text = "state\nwait 10\n";
        EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(ends[1]);
    });
    Script script;
    std::string error;
    // EXPECT and not ASSERT: an early return would destroy a thread that is still joinable, which
    // ends the whole program.
    EXPECT_TRUE(loadScript(path, script, error)) << error;
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(script.commands.size(), 2u);
}

// Stands in for the form. Events go into the log as short entries ended by a semicolon, so a test
// can compare a whole sequence as one string; callbacks with an empty body leave no trace.
class RecordingForm : public FormEvents {
public:
    void activate() override {}
    void repaint() override {}
    void resize() override {}
    void closeRequested() override { log << "close;"; }
    void mouseDown(MouseButton, ShiftState shift, int x, int y) override {
        log << "down " << x << ' ' << y << (shift.ctrl ? " ctrl" : "") << ';';
        // Starts the animation a test asked for; with the default of 0 a press animates nothing.
        framesLeft = framesOnDown;
    }
    // Logs neither the button nor Ctrl, so a release reads the same in the log whether Ctrl is
    // held or not.
    void mouseUp(MouseButton, ShiftState, int x, int y) override {
        log << "up " << x << ' ' << y << ';';
    }
    void mouseMove(ShiftState shift, int x, int y) override {
        log << "move " << x << ' ' << y << (shift.ctrl ? " ctrl" : "") << ';';
    }
    void keyDown(int key, ShiftState shift) override {
        log << "keydown " << key << (shift.ctrl ? " ctrl" : "") << ';';
    }
    void keyUp(int key, ShiftState shift) override {
        log << "keyup " << key << (shift.ctrl ? " ctrl" : "") << ';';
    }
    void textInput(std::string_view text) override { log << "type " << text << ';'; }
    void clockTick() override {}
    void hoverTick() override {}
    bool animating() const override { return framesLeft > 0; }
    // Each call uses up one frame, so animating() turns false after framesOnDown calls.
    void animationFrame() override {
        log << "frame;";
        --framesLeft;
    }
    std::string stateJson() const override { return "{}"; }
    std::ostringstream log;
    int framesOnDown = 0; // a press begins an animation of this many more frames
    int framesLeft = 0;
};

// Stands in for the host. Waits are added up and not slept, and the exit is only noted, so control
// comes back to the test.
class RecordingHost : public ScriptHost {
public:
    void waitMilliseconds(int milliseconds) override { waited += milliseconds; }
    bool writeShot(const std::string& path, std::string& error) override {
        // The message is set even when the shot succeeds; the return value alone tells the runner
        // which it was.
        error = "cannot write " + path;
        return path != "broken.png";
    }
    void exitNow() override { exited = true; }
    int waited = 0;
    bool exited = false;
};

TEST(Script, RunnerCarriesHeldCtrlIntoMouseEvents) {
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript("keydown ctrl\nclick 3 4\nkeyup ctrl\nmove 5 6\nkey a\nwait 40\nstate\n"
                            "exit\n",
                            "s", script, error));
    RecordingForm form;
    RecordingHost host;
    std::ostringstream out;
    ScriptRunner runner(form, host, out, script);
    for (const auto& command : script.commands) {
        runner.run(command);
    }
    // The state of Ctrl changes before its own event is sent: keydown 17 already carries ctrl and
    // keyup 17 no longer does. The key command gives both a press and a release.
    EXPECT_EQ(form.log.str(), "keydown 17 ctrl;down 3 4 ctrl;up 3 4;keyup 17;move 5 6;keydown 65;"
                              "keyup 65;");
    EXPECT_EQ(out.str(), "{}\n");
    EXPECT_EQ(host.waited, 40);
    EXPECT_TRUE(host.exited);
}

TEST(Script, TheRestOfACommandWaitsForTheAnimationItsFirstEventBegan) {
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript("click 3 4\n", "s", script, error));
    RecordingForm form;
    // The press will start two frames, which splits the click into a press now and a release
    // later.
    form.framesOnDown = 2;
    RecordingHost host;
    std::ostringstream out;
    ScriptRunner runner(form, host, out, script);
    runner.run(script.commands[0]);
    EXPECT_TRUE(runner.busy());
    // Two frames are still left, so resuming here must send nothing.
    runner.resume();
    EXPECT_EQ(form.log.str(), "down 3 4;") << "the release waits while the press animates";
    // Plays the two remaining frames, after which the next resume may send the release and
    // complete the command.
    finishAnimation(form);
    runner.resume();
    EXPECT_FALSE(runner.busy());
    EXPECT_EQ(form.log.str(), "down 3 4;frame;frame;up 3 4;");
}

TEST(Script, AShotThatCannotBeWrittenFailsTheRunButNotTheRest) {
    Script script;
    std::string error;
    ASSERT_TRUE(parseScript("shot fine.png\nshot broken.png\nmove 1 2\nshot fine.png\n", "s",
                            script, error));
    RecordingForm form;
    RecordingHost host;
    std::ostringstream out;
    ScriptRunner runner(form, host, out, script);
    runner.run(script.commands[0]);
    EXPECT_FALSE(runner.failed());
    for (std::size_t i = 1; i < script.commands.size(); ++i) {
        runner.run(script.commands[i]);
    }
    // The last shot succeeded again, yet the failure stays recorded, and the move between them was
    // still carried out.
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(form.log.str(), "move 1 2;");
}

} // namespace
} // namespace plix
