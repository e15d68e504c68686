#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plix::testing {

struct RunResult {
    int status = -1;
    std::string out;
    std::vector<std::string> stateLines;
    std::string err;
    std::string scoreFile; // the bytes of plixhigh.scr after the run, if it was written
};

// The locale of every run unless a test gives its own, so the language never follows the tester's.
constexpr const char* PlainLocale = "LC_ALL= LC_MESSAGES= LANG=C";

// Runs the real program headless in a fresh folder with the given script text and extra options,
// under the given environment assignments.
RunResult runPlix(const std::string& script,
                  const std::string& options = "--headless --now 2026-03-01T10:00:00",
                  const std::string& environment = PlainLocale);

// The same in a folder the test made and keeps, so that runs can follow one another there.
RunResult runPlixIn(const std::filesystem::path& folder, const std::string& script,
                    const std::string& options = "--headless --now 2026-03-01T10:00:00",
                    const std::string& environment = PlainLocale);

// The value of a field in one state line: a number, a quoted string without its quotes, or an
// array.
std::string field(const std::string& json, const std::string& name);

} // namespace plix::testing
