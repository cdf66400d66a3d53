/*
 * Looks up the first argument in a fixed table of command names and hands that command the
 * remaining arguments. runTool catches whatever the command throws and turns it into an exit
 * status. It prints usage text for usage errors and one error line for anything else. A help
 * request writes the usage text to the output stream and ends in success.
 */
#include "Tool.h"

#include "CommandLine.h"
#include "Commands.h"
#include "ToolErrors.h"

#include <ostream>
#include <string_view>

namespace cl::tool {

namespace {

struct Command {
    std::string_view name;
    void (*run)(Arguments, std::ostream& out, std::ostream& err);
};

constexpr Command kCommands[] = {
    {"show", runShow},
    {"new", runNew},
    {"set", runSet},
    {"attach", runAttach},
    {"detach", runDetach},
    {"extract", runExtract},
    {"cipher", runCipher},
    {"check", runCheck},
    {"import-bookmarks", runImportBookmarks},
    {"export-bookmarks", runExportBookmarks},
};

bool isHelpRequest(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

void dispatch(Arguments arguments, std::ostream& out, std::ostream& err) {
    // The empty message makes runTool print only the usage text, without an error line.
    if (arguments.empty()) throw UsageError("");
    if (isHelpRequest(arguments.front())) {
        out << usageText();
        return;
    }
    for (const Command& command : kCommands)
        if (arguments.front() == command.name) return command.run(arguments.subspan(1), out, err);
    throw UsageError("unknown command '" + arguments.front() + "'");
}

} // namespace

int runTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        dispatch(arguments, out, err);
        // A failed flush, for example to a closed pipe, is thrown here and caught by the
        // std::exception handler below, giving the failure status.
        if (!out.flush()) throw ToolFailure("cannot write the output");
        return kExitSuccess;
    } catch (const UsageError& e) {
        if (*e.what()) reportError(err, e.what());
        err << usageText();
        return kExitUsage;
    } catch (const FailuresReported&) {
        if (!out.flush()) reportError(err, "cannot write the output");
        return kExitFailure;
    } catch (const std::exception& e) {
        out.flush();
        reportError(err, e.what());
        return kExitFailure;
    } catch (...) {
        reportError(err, "unexpected failure");
        return kExitFailure;
    }
}

} // namespace cl::tool
