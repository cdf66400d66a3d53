#pragma once
// The ways a command ends early; the top level turns them into exit statuses.

#include <ostream>
#include <stdexcept>
#include <string_view>

namespace cl::tool {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitFailure = 2;

inline constexpr std::string_view kProgramName = "cardlinker-tool";

// The command line is wrong: the usage text follows the message.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command could not be carried out (unreadable file, not a cardlinker, failed save ...).
struct ToolFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Some of the command's work failed and each failure has been reported already (show goes on with
// the next file when one fails).
struct FailuresReported : ToolFailure {
    FailuresReported() : ToolFailure("") {}
};

// One line on the error stream, naming the program.
inline void reportError(std::ostream& err, std::string_view message) {
    err << kProgramName << ": " << message << '\n';
}

} // namespace cl::tool
