// import-bookmarks and export-bookmarks: the work happens in cardlinker-bookmarks, which draws the
// banners with Qt; its output and messages pass straight through.

#include "Commands.h"
#include "HelperProgram.h"
#include "ToolErrors.h"

#include "document/InstallationKeys.h"

#include <cstring>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>

// The process environment; runBookmarksHelper copies its entries into the helper's environment.
extern char** environ;

namespace cl::tool {

namespace {

constexpr const char* kBookmarksName = "cardlinker-bookmarks";

// Runs the helper with `arguments` after its own path as argv[0], then waits for it. A non-zero or
// abnormal exit throws FailuresReported, which carries no message of its own.
void runBookmarksHelper(std::vector<std::string> arguments, std::ostream& out) {
    const std::filesystem::path program =
        findHelperProgram(kBookmarksName, "reads and writes bookmark files");
    arguments.insert(arguments.begin(), program.string());
    // The argv pointers point into `arguments`, this function's by-value copy, which lives until
    // the spawn is done.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The helper lives elsewhere once installed: it takes the keys this program found.
    std::string keys = "CARDLINKER_KEYS=" + InstallationKeys::defaultFile().string();
    std::vector<char*> environment;
    // Every inherited variable is kept except an earlier CARDLINKER_KEYS, so the helper sees
    // exactly one, this program's; 16 is the length of "CARDLINKER_KEYS=".
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "CARDLINKER_KEYS=", 16) != 0) environment.push_back(*variable);
    environment.push_back(keys.data());
    environment.push_back(nullptr);
    // Text still buffered in `out` is written before the child starts writing to the same standard
    // output.
    out.flush();
    pid_t pid = 0;
    // posix_spawn returns its error number rather than setting errno, hence strerror(spawned).
    const int spawned = ::posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), environment.data());
    if (spawned != 0) throw ToolFailure("cannot run " + arguments.front() + ": " + std::strerror(spawned));
    const int status = waitForExit(pid, "the bookmark program");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw FailuresReported();
}

} // namespace

// Both paths are checked before the helper is looked for or started, so a missing file or folder
// fails with these messages.
void runImportBookmarks(Arguments arguments, std::ostream& out, std::ostream&) {
    const BookmarksRequest request = parseImportBookmarks(arguments);
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.file, error))
        throw ToolFailure("cannot read " + request.file.string() + ": no such file");
    if (!std::filesystem::is_directory(request.folder, error))
        throw ToolFailure(request.folder.string() + " is not a folder");
    runBookmarksHelper({"import", request.file.string(), request.folder.string()}, out);
}

// Only the folder must exist here; the helper creates the file, and receives folder, file and
// format in that order.
void runExportBookmarks(Arguments arguments, std::ostream& out, std::ostream&) {
    const BookmarksRequest request = parseExportBookmarks(arguments);
    std::error_code error;
    if (!std::filesystem::is_directory(request.folder, error))
        throw ToolFailure(request.folder.string() + " is not a folder");
    runBookmarksHelper(
        {"export", request.folder.string(), request.file.string(), request.xbel ? "xbel" : "html"}, out);
}

} // namespace cl::tool
