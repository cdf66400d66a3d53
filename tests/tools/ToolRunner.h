#pragma once
// Runs the built programs as a user would and collects what they print.

#include <QJsonObject>

#include <filesystem>
#include <string>
#include <vector>

namespace cl::test {

struct ProgramRun {
    int exitCode = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

// How a program is started beyond its arguments.
struct RunSetting {
    std::filesystem::path workingFolder;  // the current folder when empty
    std::vector<std::string> environment; // "NAME=VALUE" added to this process's environment
    std::filesystem::path standardOutput; // a file instead of a captured pipe when given
};

// Runs `program` and waits for it to end.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunSetting& setting = {});

ProgramRun runTool(const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder = {});
ProgramRun runTool(const std::vector<std::string>& arguments, const RunSetting& setting);
ProgramRun runSampleLibrary(const std::vector<std::string>& arguments);

// `show FILE --json`, parsed; records a test failure (and gives an empty object) when it fails.
QJsonObject showJson(const std::filesystem::path& file);

// Each line of `text` parsed as a JSON object; records a test failure for a line that is not one.
std::vector<QJsonObject> jsonLines(const std::string& text);

// The text of a JSON member as the bytes the tool printed.
std::string jsonText(const QJsonObject& object, const char* name);

} // namespace cl::test
