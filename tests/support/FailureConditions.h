#pragma once
// Work done in a child process that stops itself at a chosen point, so that a test can look at the
// files as they are at that moment and then kill it there with SIGKILL, as a power loss or "kill -9"
// would. Also: file-system conditions a test cannot otherwise make as the superuser.

#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cl::test {

// Called by the child's work where it is to be stopped.
inline void stopHere() {
    ::raise(SIGSTOP);
}

// From here on this process cannot create unnamed files (open with O_TMPFILE fails with
// EOPNOTSUPP), as on a file system without them.
inline bool forbidUnnamedFiles() {
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

class StoppedChild {
public:
    // Runs `work` in a child process and waits until it stops itself or ends.
    explicit StoppedChild(const std::function<void()>& work, bool withoutUnnamedFiles = false) {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (withoutUnnamedFiles && !forbidUnnamedFiles()) ::_exit(3);
            work();
            ::_exit(0);
        }
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status)) return;
        pid_ = -1; // it ended without reaching its stop
    }
    ~StoppedChild() { kill(); }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    bool stopped() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// While it lives, permission bits bind this thread as they bind an ordinary user, even as the
// superuser: a folder without write permission cannot take new files.
class PermissionsBind {
public:
    PermissionsBind() {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~PermissionsBind() { ::syscall(SYS_capset, &header_, saved_); }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

} // namespace cl::test
