#pragma once
// What every benchmark here shares: outside programs run quietly, workloads timed in rounds (one
// after the other, every other round backwards, so that a change in the machine's load falls on
// ours and its peer alike), and ratios taken as the median of the ratios within the rounds.

#include <functional>
#include <string>
#include <vector>

namespace cl::bench {

// Runs a program with its output thrown away; false when it cannot start or reports failure.
bool runQuietly(const std::vector<std::string>& arguments);
// The program can be found on PATH.
bool available(const std::string& program);

std::vector<std::string> withFiles(std::vector<std::string> arguments, const std::vector<std::string>& files);

struct Workload {
    std::string name;
    std::function<bool()> run;             // false: the work failed
    std::function<void()> cleanUp = [] {}; // after each run, not timed
    std::vector<double> ms = {};           // one time per measured round
};

// Two rounds to warm up (page cache, program loading, heap), then `rounds` measured ones. False
// (with a message) when a workload failed.
bool runRounds(std::vector<Workload>& work, int rounds);

double median(std::vector<double> values);

// The median, minimum and maximum time of each workload.
void printTimes(const std::vector<Workload>& work);
void printRatioHeader();
// ours / peer, the median of the per-round ratios and their range, against the target.
void printRatio(const char* what, const Workload& ours, const Workload& peer, double target);

// "--rounds=N" (the only option); prints the usage and gives 0 for anything else.
int parseRounds(int argc, char** argv, int defaultRounds);

} // namespace cl::bench
