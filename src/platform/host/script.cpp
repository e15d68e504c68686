/*
 * Turns a script's text into a list of commands and plays them as events on a form. loadScript
 * reads the file and hands its contents to parseScript, which checks every line before anything
 * runs and stops at the first problem. Typed texts and shot names are gathered in one string, and
 * commands refer to them by offset and length. ScriptRunner then takes one command at a time: run
 * starts it, and resume must be called again after an animation until its remaining parts are
 * delivered. Ctrl and shift stay held from one command to the next.
 */
#include "platform/host/script.h"

#include "platform/text/encoding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace plix {
namespace {

using Kind = ScriptCommand::Kind;

// Ties a command's word in the script to its kind; the match is exact, so `Move` is unknown.
struct CommandName {
    std::string_view name;
    Kind kind;
};

// A new command needs a row here, a case in parseArguments and one in deliver.
constexpr CommandName CommandNames[] = {
    {"move", Kind::Move},   {"down", Kind::Down},       {"up", Kind::Up},
    {"click", Kind::Click}, {"keydown", Kind::KeyDown}, {"keyup", Kind::KeyUp},
    {"key", Kind::Key},     {"type", Kind::Type},       {"wait", Kind::Wait},
    {"shot", Kind::Shot},   {"close", Kind::Close},     {"state", Kind::State},
    {"exit", Kind::Exit},
};

// Ties a key's word to its virtual-key number.
struct KeyName {
    std::string_view name;
    int virtualKey;
};

// Letters and digits are missing here because parseKey handles single characters before it looks
// at this table.
constexpr KeyName KeyNames[] = {
    {"ctrl", vk::Control},  {"shift", vk::Shift},
    {"enter", vk::Enter},   {"backspace", vk::Backspace},
    {"escape", vk::Escape}, {"tab", vk::Tab},
    {"space", vk::Space},   {"left", vk::Left},
    {"right", vk::Right},   {"up", vk::Up},
    {"down", vk::Down},     {"f1", vk::F1},
    {"f2", vk::F2},
};

// Carriage returns go too, so a script with CRLF line ends reads like one with plain line feeds.
// The result is a view into text, not a copy.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The words of text, into words (reused from line to line).
void splitWords(std::string_view text, std::vector<std::string_view>& words) {
    // The words are views into text and hold only while the script's source does.
    words.clear();
    std::size_t position = 0;
    while (position < text.size()) {
        const auto start = text.find_first_not_of(" \t", position);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it, so the search gives npos and min brings it back to
        // the end of the text.
        const auto end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        position = end;
    }
}

// The lines that may hold a command: not blank and not a comment. The commands are stored in one
// go, with no spare room for a long script's growth.
std::size_t commandLineCount(std::string_view source) {
    std::size_t count = 0;
    // The first character of a line that is not blank decides: `  # note` is not counted, `wait 5
    // # note` counts once.
    bool lineStart = true;
    bool counted = false;
    for (const char c : source) {
        if (c == '\n') {
            lineStart = true;
            counted = false;
        } else if (lineStart && c != ' ' && c != '\t' && c != '\r') {
            lineStart = false;
            if (c != '#' && !counted) {
                ++count;
                counted = true;
            }
        }
    }
    return count;
}

// The word must be a number to its very end: "12x" fails although value is then already 12, so
// callers must not use value after false. A number too large for int fails as well.
bool parseInt(std::string_view word, int& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

// Both limits are included. The range is looked at only after the word has parsed.
bool parseBounded(std::string_view word, int low, int high, int& value) {
    return parseInt(word, value) && value >= low && value <= high;
}

// A single letter gives its capital's code, so `a` and `A` are both 65. A single digit means the
// digit key: `9` gives 57, not 9. Longer words are looked up by name first and then read as a
// number from 1 to 255, so `13` gives 13.
bool parseKey(std::string_view word, int& key) {
    if (word.size() == 1) {
        const char c = word[0];
        if (c >= 'a' && c <= 'z') {
            key = c - 'a' + 'A';
            return true;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key = c;
            return true;
        }
    }
    for (const auto& named : KeyNames) {
        if (word == named.name) {
            key = named.virtualKey;
            return true;
        }
    }
    return parseInt(word, key) && key > 0 && key < 256;
}

// On false the button keeps its earlier value; parseArguments then refuses the line.
bool parseButton(std::string_view word, MouseButton& button) {
    if (word == "left") {
        button = MouseButton::Left;
    } else if (word == "right") {
        button = MouseButton::Right;
    } else if (word == "middle") {
        button = MouseButton::Middle;
    } else {
        return false;
    }
    return true;
}

// Keeps a type's text or a shot's file name in the script's text store.
void storeText(ScriptCommand& command, std::string_view text, std::string& texts) {
    // An offset and a length stay right when texts grows and its memory moves, where a view would
    // not. With an empty store, `type abc` gets 0 and 3, and a following `shot a.png` gets 3 and
    // 5.
    command.first = static_cast<std::int32_t>(texts.size());
    command.second = static_cast<std::int32_t>(text.size());
    texts += text;
}

// Parses the words after the command name; returns an empty string or the problem, worded to
// follow the command's name.
std::string parseArguments(ScriptCommand& command, const std::vector<std::string_view>& words,
                           std::string_view rest, std::string& texts) {
    // The first word is the command's name, so words must not be empty; parseScript skips blank
    // lines before it comes here.
    const auto argumentCount = words.size() - 1;
    switch (command.kind) {
    case Kind::Move:
    case Kind::Down:
    case Kind::Up:
    case Kind::Click: {
        if (argumentCount < 2 || argumentCount > 3) {
            return "expects X Y and an optional " +
                   std::string(command.kind == Kind::Move ? "ctrl" : "button");
        }
        if (!parseBounded(words[1], -MaxScriptCoordinate, MaxScriptCoordinate, command.first) ||
            !parseBounded(words[2], -MaxScriptCoordinate, MaxScriptCoordinate, command.second)) {
            return "coordinates must be whole numbers from -" +
                   std::to_string(MaxScriptCoordinate) + " to " +
                   std::to_string(MaxScriptCoordinate);
        }
        // The optional third word means ctrl for a move and a button for the other three. Without
        // it the command keeps the value it was created with.
        if (argumentCount == 3) {
            if (command.kind == Kind::Move) {
                if (words[3] != "ctrl") {
                    return "expects ctrl or nothing after X Y";
                }
                command.ctrl = true;
            } else if (!parseButton(words[3], command.button)) {
                return "expects left, right, middle or nothing after X Y";
            }
        }
        return {};
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::Key:
        // The count is tested first, as words[1] does not exist when the key is missing.
        if (argumentCount != 1 || !parseKey(words[1], command.first)) {
            return "expects one key: a letter, a digit, ctrl, shift, enter, backspace, escape, "
                   "tab, space, left, right, up, down, f1, f2 or a virtual-key number 1 ... 255";
        }
        return {};
    case Kind::Type:
        // The text is taken from the line itself rather than from words, which keeps the blanks
        // inside it as typed.
        storeText(command, rest, texts);
        return {};
    case Kind::Wait:
        if (argumentCount != 1 ||
            !parseBounded(words[1], 0, MaxScriptWaitMilliseconds, command.first)) {
            return "expects a number of milliseconds from 0 to " +
                   std::to_string(MaxScriptWaitMilliseconds) + " (a day)";
        }
        return {};
    case Kind::Shot:
        // Five characters are the least that leave a name before the ending, and the length test
        // also keeps size() - 4 from wrapping round on a short word.
        if (argumentCount != 1 || words[1].size() < 5 ||
            words[1].substr(words[1].size() - 4) != ".png") {
            return "expects one file name ending in .png";
        }
        for (const char c : words[1]) {
            // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would
            // count as below 0x20 without the cast.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                return "expects a file name without control characters";
            }
        }
        storeText(command, words[1], texts);
        return {};
    case Kind::Close:
    case Kind::State:
    case Kind::Exit:
        if (argumentCount != 0) {
            return "takes no arguments";
        }
        return {};
    }
    // Each listed kind has returned by now; this answers for a value outside them.
    return "unknown command";
}

} // namespace

// Replaces whatever script held before. On false, error names the file and, for a bad line, its
// number, while script may still hold the commands before that line; it is fit to run only after
// true.
bool parseScript(std::string_view source, std::string_view fileName, Script& script,
                 std::string& error) {
    script.commands.clear();
    script.texts.clear();
    script.fileName = printableExcerpt(fileName, 256);
    const std::string& name = script.fileName;
    if (source.size() > MaxScriptBytes) {
        error =
            name + ": the script is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB";
        return false;
    }
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make a valid first command
    // unknown.
    if (source.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        source.remove_prefix(ByteOrderMark.size());
    }
    script.commands.reserve(commandLineCount(source));
    std::vector<std::string_view> words;
    int lineNumber = 0;
    std::size_t position = 0;
    // The test is <= because position steps past each line feed. The last line, even an empty one,
    // is visited when position equals the size, and the next step, to size + 1, ends the loop.
    while (position <= source.size()) {
        const auto end = std::min(source.find('\n', position), source.size());
        std::string_view line = source.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (line.size() > MaxScriptLineBytes) {
            error = name + ":" + std::to_string(lineNumber) + ": the line is longer than " +
                    std::to_string(MaxScriptLineBytes >> 10) + " KiB";
            return false;
        }

        std::string_view content = line;
        // A type line keeps its # characters, so `type a #1` types `a #1`. On other lines the rest
        // from # on is a comment.
        const bool isType = trim(line).substr(0, 5) == "type " || trim(line) == "type";
        if (!isType) {
            content = content.substr(0, content.find('#'));
        }
        content = trim(content);
        if (content.empty()) {
            continue;
        }
        splitWords(content, words);
        ScriptCommand command;
        command.line = lineNumber;
        bool known = false;
        for (const auto& named : CommandNames) {
            if (words[0] == named.name) {
                command.kind = named.kind;
                known = true;
            }
        }
        std::string problem;
        if (!known) {
            problem = "unknown command '" + printableExcerpt(words[0]) + "'";
        } else {
            // "type " is five characters long, so the rest begins at the sixth. A bare `type` has
            // four and gets an empty text. Only the type command uses rest.
            const auto rest = content.size() > 5 ? content.substr(5) : std::string_view{};
            problem = parseArguments(command, words, rest, script.texts);
            if (!problem.empty()) {
                problem = std::string(words[0]) + " " + problem;
            }
        }
        if (!problem.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        // The line number goes along in the command, so messages while the script runs can point
        // to it.
        script.commands.push_back(command);
    }
    return true;
}

// Until the contents are complete, script is left untouched. They need to live only through
// parseScript, because the commands refer to script's own texts.
bool loadScript(const std::string& path, Script& script, std::string& error) {
    const std::string name = printableExcerpt(path, 256);
    // Opened without waiting: a named pipe would otherwise hold the program until something
    // opened it for writing, perhaps forever.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        error = name + ": cannot open the script: " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    // When fstat fails the kind of file is unknown, and it is simply read to its end like any
    // other.
    const bool known = ::fstat(file, &status) == 0;
    if (known && S_ISDIR(status.st_mode)) {
        ::close(file);
        error = name + ": is a folder, not a script";
        return false;
    }
    std::string contents;
    if (known && S_ISREG(status.st_mode)) {
        // The limit caps the reservation, so a huge file does not claim its full size in memory
        // before it is refused.
        contents.reserve(
            std::min<std::size_t>(static_cast<std::size_t>(status.st_size), MaxScriptBytes) + 1);
    }
    char chunk[64 * 1024];
    bool failed = false;
    // A pipe read without waiting ends at once when nothing holds it open for writing, and says
    // "try again" while its writer has yet to write.
    if (known && S_ISFIFO(status.st_mode)) {
        const ssize_t count = ::read(file, chunk, sizeof chunk);
        if (count == 0) {
            ::close(file);
            error = name + ": nothing is writing to this pipe; start its writer first";
            return false;
        }
        if (count > 0) {
            contents.append(chunk, static_cast<std::size_t>(count));
        }
        failed = count < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
    }
    // From here reading waits, for a pipe's writer to write or finish. Up to one byte past the
    // limit is read, which tells a script that is too large from one that just fits; an endless
    // stream stops there too.
    ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
    // Contents exactly at the limit get one more read: end of file means the script fits, further
    // bytes make parseScript refuse it.
    while (!failed && contents.size() <= MaxScriptBytes) {
        const ssize_t count = ::read(file, chunk, sizeof chunk);
        // A signal broke into the read before data came; this is no failure, so it is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        contents.append(chunk, static_cast<std::size_t>(count));
    }
    // Closing may change errno, so the value is copied before that.
    const int readError = errno;
    ::close(file);
    if (failed) {
        error = name + ": cannot read the script: " + std::strerror(readError);
        return false;
    }
    return parseScript(contents, path, script, error);
}

// extraCtrl adds ctrl for one event only: `move 10 20 ctrl` leaves ctrlDown_ as it was.
ShiftState ScriptRunner::held(bool extraCtrl) const {
    return ShiftState{ctrlDown_ || extraCtrl, shiftDown_};
}

// Only the command's address is kept, so it must stay alive until the command is finished. The
// earlier command should be finished too, as its undelivered parts would be dropped.
void ScriptRunner::run(const ScriptCommand& command) {
    command_ = &command;
    nextPart_ = 0;
    resume();
}

// Delivers parts until none is left or the form animates. If the press of a `click` begins an
// animation, this returns with nextPart_ at 1, and the next call after the animation sends the
// release. With no command under way it does nothing.
void ScriptRunner::resume() {
    if (command_ == nullptr) {
        return;
    }
    const bool twoParts = command_->kind == Kind::Click || command_->kind == Kind::Key;
    const int parts = twoParts ? 2 : 1;
    while (nextPart_ < parts) {
        if (form_.animating()) {
            return;
        }
        deliver(*command_, nextPart_++);
    }
    // The frame that the command's events ask for, once any animation they began has ended.
    if (!form_.animating()) {
        // Cleared only here, so a command whose last part began an animation stays current, and a
        // later call still reaches batchEnd.
        command_ = nullptr;
        form_.batchEnd();
    }
}

// Part matters only to click and key, where 0 is the press and 1 the release.
void ScriptRunner::deliver(const ScriptCommand& command, int part) {
    switch (command.kind) {
    case Kind::Move:
        form_.mouseMove(held(command.ctrl), command.x(), command.y());
        break;
    case Kind::Down:
        form_.mouseDown(command.button, held(), command.x(), command.y());
        break;
    case Kind::Up:
        form_.mouseUp(command.button, held(), command.x(), command.y());
        break;
    case Kind::Click:
        if (part == 0) {
            form_.mouseDown(command.button, held(), command.x(), command.y());
        } else {
            form_.mouseUp(command.button, held(), command.x(), command.y());
        }
        break;
    case Kind::KeyDown:
        pressKey(command.key());
        break;
    case Kind::Key:
        if (part == 0) {
            pressKey(command.key());
        } else {
            releaseKey(command.key());
        }
        break;
    case Kind::KeyUp:
        releaseKey(command.key());
        break;
    case Kind::Type: {
        const std::string_view typed = script_.text(command);
        std::string converted;
        // The conversion is only a test and its result is dropped: the form gets the full UTF-8
        // text. The warning does not make the run fail.
        if (!utf8ToCp1250(typed, converted)) {
            std::cerr << "plix: " << script_.fileName << ':' << command.line
                      << ": type: characters that Windows-1250 cannot hold were left out\n";
        }
        form_.textInput(typed); // the form tells the player too
        break;
    }
    case Kind::Wait:
        host_.waitMilliseconds(command.milliseconds());
        break;
    case Kind::Shot: {
        std::string error;
        if (!host_.writeShot(std::string(script_.text(command)), error)) {
            std::cerr << "plix: " << script_.fileName << ':' << command.line << ": shot: " << error
                      << '\n';
            // The script goes on after a failed shot; playScript turns the failure into exit
            // status 1 at the end.
            failed_ = true;
        }
        break;
    }
    case Kind::Close:
        form_.closeRequested();
        break;
    case Kind::State:
        // Flushed at once, so a reader of the output has the line before the next command runs.
        out_ << form_.stateJson() << '\n' << std::flush;
        break;
    case Kind::Exit:
        host_.exitNow();
        break;
    }
}

// The held state changes before the event goes out, so the keyDown for ctrl itself already reports
// ctrl as held. After `keydown ctrl`, each later event carries it until ctrl is released.
void ScriptRunner::pressKey(int key) {
    if (key == vk::Control) {
        ctrlDown_ = true;
    } else if (key == vk::Shift) {
        shiftDown_ = true;
    }
    form_.keyDown(key, held());
}

// Here too the state changes first: the keyUp for shift reports shift as no longer held.
void ScriptRunner::releaseKey(int key) {
    if (key == vk::Control) {
        ctrlDown_ = false;
    } else if (key == vk::Shift) {
        shiftDown_ = false;
    }
    form_.keyUp(key, held());
}

} // namespace plix
