#pragma once
// The helper programs that do for the tool what would need a large library (pictures, HTTP): how
// they are found and run.

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace cl::tool {

// Beside this program in the build tree; in the helper folder once installed. Never looked for in
// the current folder. `purpose` completes "..., which ..." in the failure message.
std::filesystem::path findHelperProgram(const char* name, const char* purpose);

class Pipe {
public:
    Pipe();
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void closeEnd(int end);
    // Hands the read end over to the caller (who closes it).
    int releaseReadEnd();

private:
    int ends_[2] = {-1, -1};
};

// The wait status of the ended child; `what` names it in the failure message.
int waitForExit(pid_t pid, const char* what);

} // namespace cl::tool
