#include "platform/script.h"

#include <gtest/gtest.h>
#include <sstream>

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
    EXPECT_EQ(c[2].button, MouseButton::Left);
    EXPECT_EQ(c[3].button, MouseButton::Middle);
    EXPECT_EQ(c[4].key, 17);
    EXPECT_EQ(c[5].key, 'A');
    EXPECT_EQ(c[6].key, '7');
    EXPECT_EQ(c[7].key, 76);
    EXPECT_EQ(c[8].text, "Anna # not a comment");
    EXPECT_EQ(c[9].milliseconds, 65000);
    EXPECT_EQ(c[10].text, "out.png");
    EXPECT_EQ(c[13].kind, Kind::Exit);
}

TEST(Script, NamesFileLineAndProblemOfAMalformedLine) {
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"state\njump 1 2\n", "s.txt:2: unknown command 'jump'"},
        {"move 1\n", "s.txt:1: move expects X Y"},
        {"move 1 x\n", "s.txt:1: move coordinates must be whole numbers"},
        {"click 1 2 thumb\n", "s.txt:1: click the button must be"},
        {"key ctrlx\n", "s.txt:1: key expects one key"},
        {"key 256\n", "s.txt:1: key expects one key"},
        {"wait -5\n", "s.txt:1: wait expects a number of milliseconds"},
        {"shot picture.jpg\n", "s.txt:1: shot expects one file name ending in .png"},
        {"\n\nstate now\n", "s.txt:3: state takes no arguments"},
    };
    for (const auto& test : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(parseScript(test.source, "s.txt", script, error)) << test.source;
        EXPECT_EQ(error.rfind(test.expected, 0), 0u) << error;
    }
}

class RecordingForm : public FormEvents {
public:
    void formCreate() override {}
    void formPaint() override {}
    void formResize() override {}
    void formClose() override { log << "close;"; }
    void mouseDown(MouseButton, ShiftState shift, int x, int y) override {
        log << "down " << x << ' ' << y << (shift.ctrl ? " ctrl" : "") << ';';
    }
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
    void timer1() override {}
    void timer2() override {}
    std::string stateJson() const override { return "{}"; }
    std::ostringstream log;
};

class RecordingHost : public ScriptHost {
public:
    void waitMilliseconds(int milliseconds) override { waited += milliseconds; }
    bool writeShot(const std::string&, std::string&) override { return true; }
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
    ScriptRunner runner(form, host, out);
    for (const auto& command : script.commands) {
        runner.run(command);
    }
    EXPECT_EQ(form.log.str(), "keydown 17 ctrl;down 3 4 ctrl;up 3 4;keyup 17;move 5 6;keydown 65;"
                              "keyup 65;");
    EXPECT_EQ(out.str(), "{}\n");
    EXPECT_EQ(host.waited, 40);
    EXPECT_TRUE(host.exited);
}

} // namespace
} // namespace plix
