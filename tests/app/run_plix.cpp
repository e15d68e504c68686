/*
 * Runs the program as a child process on a script and gathers all it leaves behind for a test to
 * check. The throwaway-folder variant wraps the one that works in a given folder, and may delete
 * its folder because output, errors and scores are already copied into the result. State lines are
 * picked out of standard output, and single values are then read from them by plain text search,
 * not by a JSON parser.
 */
#include "run_plix.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace plix::testing {

namespace fs = std::filesystem;

RunResult runPlix(const std::string& script, const std::string& options,
                  const std::string& environment) {
    // The process id separates test programs running side by side, the counter the runs within one
    // of them.
    static int runNumber = 0;
    const fs::path folder = fs::temp_directory_path() / ("plix-e2e-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(runNumber++));
    fs::create_directories(folder);
    RunResult result = runPlixIn(folder, script, options, environment);
    fs::remove_all(folder);
    return result;
}

RunResult runPlixIn(const fs::path& folder, const std::string& script, const std::string& options,
                    const std::string& environment) {
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(folder / "script.txt") << script;
    // The environment assignments stand right before the program, so the shell sets them for it
    // alone. The options are left unquoted to be split into words.
    const std::string command = "cd '" + folder.string() + "' && " + environment +
                                " '" PLIX_BINARY "' " + options +
                                " --script script.txt 2>stderr.txt";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t count = 0;
    // Reading to the end comes before pclose, which waits for the child: a child blocked on a full
    // pipe would never finish.
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.out.append(buffer, count);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(folder / "stderr.txt");
    std::ostringstream errText;
    errText << errors.rdbuf();
    result.err = errText.str();
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            result.stateLines.push_back(line);
        }
    }
    std::ifstream scores(folder / "plixhigh.scr", std::ios::binary);
    std::ostringstream scoreBytes;
    scoreBytes << scores.rdbuf();
    result.scoreFile = scoreBytes.str();
    return result;
}

std::string field(const std::string& json, const std::string& name) {
    // The quotes and colon belong to the key, so "hot" does not match a longer name such as
    // "hotter".
    const std::string key = "\"" + name + "\":";
    const auto start = json.find(key);
    if (start == std::string::npos) {
        return "<missing>";
    }
    auto position = start + key.size();
    if (json[position] == '"') {
        const auto end = json.find('"', position + 1);
        return json.substr(position + 1, end - position - 1);
    }
    // An array has commas of its own, so it is cut at its closing bracket: "eye":[1,2,3] gives
    // [1,2,3].
    if (json[position] == '[') {
        return json.substr(position, json.find(']', position) - position + 1);
    }
    const auto end = json.find_first_of(",}", position);
    return json.substr(position, end - position);
}

} // namespace plix::testing
