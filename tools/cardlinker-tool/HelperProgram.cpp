/*
 * Finds helper programs from this executable's own location and supplies the pipe and wait calls
 * used to run them. Pipes are made close-on-exec, so a spawned child keeps only the ends that dup2
 * places on its stdin or stdout.
 */
#include "HelperProgram.h"

#include "ToolErrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cl::tool {

std::filesystem::path findHelperProgram(const char* name, const char* purpose) {
    std::error_code error;
    // Reads the Linux link to this executable, so the search never depends on the current folder
    // or PATH.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw ToolFailure(std::string("cannot find ") + name + ": " + error.message());
    const auto folder = program.parent_path();
    const auto helperFolder = (folder / CARDLINKER_HELPER_DIR_FROM_BIN).lexically_normal();
    // The folder next to this program is tried first, then the helper folder found relative to it.
    for (const auto& candidate : {folder / name, helperFolder / name})
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    throw ToolFailure(std::string("cannot find ") + name + ", which " + purpose + ", in " + folder.string() +
                      " or " + helperFolder.string());
}

Pipe::Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0)
        throw ToolFailure(std::string("cannot make a pipe: ") + std::strerror(errno));
}

void Pipe::closeEnd(int end) {
    if (ends_[end] >= 0) ::close(ends_[end]);
    // Storing -1 makes a second close, and the destructor's, do nothing.
    ends_[end] = -1;
}

int Pipe::releaseReadEnd() {
    const int end = ends_[0];
    ends_[0] = -1;
    return end;
}

int waitForExit(pid_t pid, const char* what) {
    int status = 0;
    // Retries when a signal interrupts the wait; any other error means the child cannot be waited
    // for.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw ToolFailure(std::string("lost ") + what + ": " + std::strerror(errno));
    return status;
}

} // namespace cl::tool
