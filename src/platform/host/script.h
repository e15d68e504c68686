#pragma once

#include "platform/controls/form_events.h"
#include "platform/text/printable.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace plix {

// One line of a scripted run: simulated input, waits, shots and state dumps. Sixteen bytes, as a
// long script holds millions of them.
struct ScriptCommand {
    enum class Kind : std::uint8_t {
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
    MouseButton button = MouseButton::Left;
    bool ctrl = false;
    std::int32_t line = 0;
    // What the kind needs, read through the functions below: the point of a mouse command, the
    // key of a key command, the milliseconds of a wait, or where the text of a type or the file
    // name of a shot lies in the script's text store (its offset and length).
    std::int32_t first = 0;
    std::int32_t second = 0;

    int x() const { return first; }
    int y() const { return second; }
    int key() const { return first; } // a Windows virtual-key code
    int milliseconds() const { return first; }
};

static_assert(sizeof(ScriptCommand) == 16);

struct Script {
    std::string fileName; // as messages show it: printable, control bytes escaped
    std::vector<ScriptCommand> commands;
    std::string texts; // the texts of type and shot commands, one after another

    // A type's text or a shot's file name.
    std::string_view text(const ScriptCommand& command) const {
        return std::string_view(texts).substr(static_cast<std::size_t>(command.first),
                                              static_cast<std::size_t>(command.second));
    }
};

// Bounds that keep a mistyped or hostile script from hanging the program or eating its memory.
constexpr std::size_t MaxScriptBytes = 16 * 1024 * 1024;
constexpr std::size_t MaxScriptLineBytes = 64 * 1024;
constexpr int MaxScriptCoordinate = 100'000;          // either sign
constexpr int MaxScriptWaitMilliseconds = 86'400'000; // a day a line

// Reads and checks a whole script. On a malformed line it returns false with an error naming the
// file, the line and the problem. A UTF-8 byte-order mark at the start is skipped.
bool parseScript(std::string_view source, std::string_view fileName, Script& script,
                 std::string& error);
// Reads at most MaxScriptBytes of the file, so an endless stream is refused rather than slurped.
// Opening never waits: a pipe that nothing writes to is refused.
bool loadScript(const std::string& path, Script& script, std::string& error);

// What a scripted run needs from the host beyond the form's events.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void waitMilliseconds(int milliseconds) = 0;
    virtual bool writeShot(const std::string& path, std::string& error) = 0;
    virtual void exitNow() = 0;
};

// Plays the commands of a script into the form, one at a time, keeping track of the modifier keys
// held down. What goes wrong is reported on standard error as FILE:LINE: problem. A command of two
// events (a click, a key) whose first begins an animation waits for its end before the second, as
// the player's would: busy() says so, and resume() goes on.
class ScriptRunner {
public:
    ScriptRunner(FormEvents& form, ScriptHost& host, std::ostream& out, const Script& script)
        : form_(form), host_(host), out_(out), script_(script) {}

    // Runs one of the script's commands; the command must outlive its run, as a loaded script's
    // commands do.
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
    const Script& script_;
    const ScriptCommand* command_ = nullptr; // the command under way
    int nextPart_ = 0;
    bool ctrlDown_ = false;
    bool shiftDown_ = false;
    bool failed_ = false;
};

} // namespace plix
