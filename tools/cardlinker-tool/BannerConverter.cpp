/*
 * Runs the separate banner converter program on a picture and returns the GIF it writes. The
 * helper program is located, then spawned with standard input from /dev/null and its output and
 * error on two pipes. Both pipes are read to their ends together, then the child is reaped. A zero
 * exit returns the output; otherwise a ToolFailure carries the converter's last error line or a
 * description of the exit.
 */
#include "BannerConverter.h"

#include "base/Text.h"
#include "HelperProgram.h"
#include "ToolErrors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cl::tool {

namespace {

constexpr const char* kConverterName = "cardlinker-banner-converter";

struct ProcessOutput {
    std::string out;
    std::string err;
};

// Reads both pipes to their ends together, so that neither side waits for the other.
ProcessOutput readUntilClosed(int outFd, int errFd) {
    ProcessOutput output;
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&output.out, &output.err};
    int open = 2;
    char buffer[65536];
    // The loop runs until both pipes are done. poll has no timeout, so it waits as long as the
    // converter keeps a pipe open.
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw ToolFailure(std::string("cannot read from the picture converter: ") + std::strerror(errno));
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1; // poll skips negative descriptors
                --open;
            }
        }
    }
    return output;
}

} // namespace

std::string bannerGifFromPicture(const std::filesystem::path& picture) {
    const std::filesystem::path program = findHelperProgram(kConverterName, "makes banners of pictures");
    Pipe out;
    Pipe err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), STDERR_FILENO);
    std::string programText = program.string();
    std::string pictureText = picture.string();
    char* argv[] = {programText.data(), pictureText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw ToolFailure("cannot run " + programText + ": " + std::strerror(spawned));
    // The parent's write ends are closed so each pipe reaches end of file once the converter
    // exits. Otherwise the reads below would never finish.
    out.closeEnd(1);
    err.closeEnd(1);

    const ProcessOutput output = readUntilClosed(out.readEnd(), err.readEnd());
    // The child is reaped only after both pipes close, so it is never waited for while blocked on
    // a full pipe.
    const int status = waitForExit(pid, "the picture converter");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return output.out;
    // The converter says why last, after anything Qt may have warned about.
    const std::vector<std::string> lines = splitLines(trimmed(output.err));
    // For example, "x.bmp is not a GIF, JPEG or PNG picture" is taken even if Qt printed warnings
    // before it.
    if (!lines.empty()) throw ToolFailure(lines.back());
    // With no message at all, a signal is reported by its number; any other exit gets a plain
    // failure naming the picture.
    if (WIFSIGNALED(status))
        throw ToolFailure(std::string(kConverterName) + " ended by signal " +
                          std::to_string(WTERMSIG(status)) + " while converting " + picture.string());
    throw ToolFailure(std::string(kConverterName) + " failed on " + picture.string());
}

} // namespace cl::tool
