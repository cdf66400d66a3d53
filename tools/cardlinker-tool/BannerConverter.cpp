#include "BannerConverter.h"

#include "base/Text.h"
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

class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0)
            throw ToolFailure(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeEnd(int end) {
        if (ends_[end] >= 0) ::close(ends_[end]);
        ends_[end] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

// Beside this program in the build tree; in the helper folder once installed. Never looked for in
// the current folder.
std::filesystem::path converterProgram() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw ToolFailure(std::string("cannot find ") + kConverterName + ": " + error.message());
    const auto folder = program.parent_path();
    const auto helperFolder = (folder / CARDLINKER_HELPER_DIR_FROM_BIN).lexically_normal();
    for (const auto& candidate : {folder / kConverterName, helperFolder / kConverterName})
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    throw ToolFailure(std::string("cannot find ") + kConverterName +
                      ", which makes banners of pictures, in " + folder.string() + " or " +
                      helperFolder.string());
}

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

int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw ToolFailure(std::string("lost the picture converter: ") + std::strerror(errno));
    return status;
}

} // namespace

std::string bannerGifFromPicture(const std::filesystem::path& picture) {
    const std::filesystem::path program = converterProgram();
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
    out.closeEnd(1);
    err.closeEnd(1);

    const ProcessOutput output = readUntilClosed(out.readEnd(), err.readEnd());
    const int status = waitForExit(pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return output.out;
    // The converter says why last, after anything Qt may have warned about.
    const std::vector<std::string> lines = splitLines(trimmed(output.err));
    if (!lines.empty()) throw ToolFailure(lines.back());
    if (WIFSIGNALED(status))
        throw ToolFailure(std::string(kConverterName) + " ended by signal " +
                          std::to_string(WTERMSIG(status)) + " while converting " + picture.string());
    throw ToolFailure(std::string(kConverterName) + " failed on " + picture.string());
}

} // namespace cl::tool
