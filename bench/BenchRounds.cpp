/*
 * Provides the shared benchmark machinery: quiet child processes, timing in rounds, and
 * median-based reporting. runRounds fills each Workload's ms vector, then printTimes and
 * printRatio read those vectors. The ratio functions pair the two workloads' times by round index,
 * so both must have run in the same runRounds call. parseRounds supplies the round count, and its
 * 0 result tells main to stop.
 */
#include "BenchRounds.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace cl::bench {

// The argv pointers borrow from arguments, which outlive the spawn. stdout and stderr are reopened
// on /dev/null, and posix_spawnp looks argv[0] up on PATH.
bool runQuietly(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // Only a normal exit with status 0 counts as success; death by a signal gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool available(const std::string& program) {
    // Runs the check through sh, because command -v is a shell builtin that exits 0 only when the
    // name resolves.
    return runQuietly({"sh", "-c", "command -v " + program});
}

std::vector<std::string> withFiles(std::vector<std::string> arguments,
                                   const std::vector<std::string>& files) {
    arguments.insert(arguments.end(), files.begin(), files.end());
    return arguments;
}

namespace {

// Times only the work itself; its result comes back through ok.
double milliseconds(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

bool runRounds(std::vector<Workload>& work, int rounds) {
    std::printf("Running 2 warm-up rounds and %d measured rounds...\n\n", rounds);
    // Rounds -2 and -1 are warm-ups whose times are discarded.
    for (int round = -2; round < rounds; ++round) {
        for (size_t k = 0; k < work.size(); ++k) {
            // Odd rounds run the list backwards. For -1 the remainder is -1, which is truthy, so
            // the order goes forward, back, forward from round -2 onward. With three workloads, a
            // backward round starts at index 2.
            Workload& load = work[round % 2 ? work.size() - 1 - k : k];
            bool ok = false;
            const double ms = milliseconds(load.run, ok);
            // Cleanup runs before the failure check, so even a failed run leaves no output behind.
            load.cleanUp();
            if (!ok) {
                std::fprintf(stderr, "%s failed\n", load.name.c_str());
                return false;
            }
            if (round >= 0) load.ms.push_back(ms);
        }
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle pair, e.g. {3, 1, 2, 4} sorts to 1, 2, 3, 4 and gives (2 +
    // 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printTimes(const std::vector<Workload>& work) {
    std::printf("%-18s %10s %10s %10s\n", "workload", "median ms", "min ms", "max ms");
    for (const auto& load : work)
        std::printf("%-18s %10.1f %10.1f %10.1f\n", load.name.c_str(), median(load.ms),
                    *std::min_element(load.ms.begin(), load.ms.end()),
                    *std::max_element(load.ms.begin(), load.ms.end()));
}

void printRatioHeader() {
    std::printf("\n%-26s %8s   %s\n", "ratio", "median", "(range over the rounds)");
}

void printRatio(const char* what, const Workload& ours, const Workload& peer, double target) {
    std::vector<double> perRound;
    // Pairs the times by round and stops at the shorter list.
    for (size_t r = 0; r < ours.ms.size() && r < peer.ms.size(); ++r)
        perRound.push_back(ours.ms[r] / peer.ms[r]);
    const double value = median(perRound);
    std::printf("%-26s %8.2f   (%.2f to %.2f)   target <= %.1f  %s\n", what, value,
                *std::min_element(perRound.begin(), perRound.end()),
                *std::max_element(perRound.begin(), perRound.end()), target,
                value <= target ? "met" : "MISSED");
}

int parseRounds(int argc, char** argv, int defaultRounds) {
    int rounds = defaultRounds;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--rounds=", 0) != 0) {
            std::fprintf(stderr, "usage: %s [--rounds=N]\n", argv[0]);
            return 0;
        }
        // Skips the 9 characters of "--rounds=". A value atoi cannot read becomes 0 and is raised
        // to 1, and a repeated option keeps the last value.
        rounds = std::max(1, std::atoi(arg.c_str() + 9));
    }
    return rounds;
}

} // namespace cl::bench
