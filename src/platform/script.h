#pragma once

#include "platform/form_events.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// One line of a scripted run: simulated input, waits, shots and state dumps.
struct ScriptCommand {
    enum class Kind {
        Move,
        Down,
        Up,
        Click,
        KeyDown,
        KeyUp,
        Key,
        Type,
        Wait,
        Shot,
        Close,
        State,
        Exit
    };
    Kind kind = Kind::State;
    int line = 0;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    bool ctrl = false;
    int key = 0;          // a Windows virtual-key code
    int milliseconds = 0; // wait
    std::string text;     // type: the text; shot: the file name
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Bounds that keep a mistyped or hostile script from hanging the program or eating its memory.
constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;
constexpr std::size_t MaxScriptLineBytes = 64 * 1024;
constexpr int MaxScriptCoordinate = 100'000;          // either sign
constexpr int MaxScriptWaitMilliseconds = 86'400'000; // a day a line

// A short, printable excerpt of text for a message: at most maxCharacters characters, then "…";
// control bytes, invalid UTF-8 and invisible characters shown as \xNN.
std::string printableExcerpt(std::string_view text, std::size_t maxCharacters = 32);

// Reads and checks a whole script. On a malformed line it returns false with an error naming the
// file, the line and the problem. A UTF-8 byte-order mark at the start is skipped.
bool parseScript(std::string_view source, std::string_view fileName, Script& script,
                 std::string& error);
// Reads at most MaxScriptBytes of the file, so an endless stream is refused rather than slurped.
bool loadScript(const std::string& path, Script& script, std::string& error);

// What a scripted run needs from the host beyond the form's events.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void waitMilliseconds(int milliseconds) = 0;
    virtual bool writeShot(const std::string& path, std::string& error) = 0;
    virtual void exitNow() = 0;
};

// Plays commands into the form, one at a time, keeping track of the modifier keys held down. A
// command of two events (a click, a key) whose first begins an animation waits for its end before
// the second, as the player's would: busy() says so, and resume() goes on.
class ScriptRunner {
public:
    ScriptRunner(FormEvents& form, ScriptHost& host, std::ostream& out)
        : form_(form), host_(host), out_(out) {}

    // The command must outlive its run, as a loaded script's commands do.
    void run(const ScriptCommand& command);
    // The last command's rest waits for an animation to end.
    bool busy() const { return command_ != nullptr; }
    void resume();
    // A command failed (a shot could not be written): the run goes on but ends with status 1.
    bool failed() const { return failed_; }

private:
    ShiftState held(bool extraCtrl = false) const;
    // Delivers one of the command's events: 0 the first, 1 the second of a click or key.
    void deliver(const ScriptCommand& command, int part);
    void pressKey(int key);
    void releaseKey(int key);

    FormEvents& form_;
    ScriptHost& host_;
    std::ostream& out_;
    const ScriptCommand* command_ = nullptr; // the command under way
    int nextPart_ = 0;
    bool ctrlDown_ = false;
    bool shiftDown_ = false;
    bool failed_ = false;
};

} // namespace plix
