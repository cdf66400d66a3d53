#include "Tool.h"

#include "CommandLine.h"
#include "Commands.h"
#include "ToolErrors.h"

#include <ostream>
#include <string_view>

namespace cl::tool {

namespace {

constexpr std::string_view kProgramName = "cardlinker-tool";

struct Command {
    std::string_view name;
    void (*run)(Arguments, std::ostream&);
};

constexpr Command kCommands[] = {
    {"show", runShow},     {"new", runNew},         {"set", runSet},       {"attach", runAttach},
    {"detach", runDetach}, {"extract", runExtract}, {"cipher", runCipher},
};

bool isHelpRequest(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

void dispatch(Arguments arguments, std::ostream& out) {
    if (arguments.empty()) throw UsageError("");
    if (isHelpRequest(arguments.front())) {
        out << usageText();
        return;
    }
    for (const Command& command : kCommands)
        if (arguments.front() == command.name) return command.run(arguments.subspan(1), out);
    throw UsageError("unknown command '" + arguments.front() + "'");
}

} // namespace

int runTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        dispatch(arguments, out);
        out.flush();
        return kExitSuccess;
    } catch (const UsageError& e) {
        if (*e.what()) err << kProgramName << ": " << e.what() << '\n';
        err << usageText();
        return kExitUsage;
    } catch (const std::exception& e) {
        err << kProgramName << ": " << e.what() << '\n';
        return kExitFailure;
    } catch (...) {
        err << kProgramName << ": unexpected failure\n";
        return kExitFailure;
    }
}

} // namespace cl::tool
