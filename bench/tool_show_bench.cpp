// cardlinker-tool show against gifsicle, as a script uses them, on the same files in the same run:
//   loop/tool           for f in *.gif; do cardlinker-tool show "$f"; done     over 200 cardlinkers
//   loop/gifsicle       the same loop with gifsicle --info --extension-info
//   one-call/tool       one cardlinker-tool show of 2,000 cardlinkers
//   one-call/tool-json  the same with --json (JSON Lines)
//   one-call/gifsicle   one gifsicle --info --extension-info of the same files
// Output goes to /dev/null. The loops measure what a run of each program costs before it does any
// work; the single calls measure the work.

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "document/InstallationKeys.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kLoopFiles = 200;
constexpr int kFiles = 2000;

std::vector<std::string> pathsOf(const std::vector<BenchFile>& files) {
    std::vector<std::string> paths;
    for (const BenchFile& file : files)
        paths.push_back(file.path.string());
    return paths;
}

// The shell loop over the folder's *.gif files, running `program` on each.
std::vector<std::string> perFileLoop(const fs::path& folder, const std::vector<std::string>& program) {
    std::vector<std::string> command = {
        "sh", "-c", R"(cd "$1" || exit 1; shift; for f in *.gif; do "$@" "$f" || exit 1; done)", "sh",
        folder.string()};
    command.insert(command.end(), program.begin(), program.end());
    return command;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = parseRounds(argc, argv, 9);
    if (rounds == 0) return 2;
    if (!available("gifsicle")) {
        std::fprintf(stderr, "gifsicle is missing: install the package gifsicle\n");
        return 1;
    }
    const std::string tool = CARDLINKER_TOOL;

    const FieldCipher cipher(InstallationKeys::loadDefault().recordKey);
    std::printf("Preparing %d and %d banners...\n", kLoopFiles, kFiles);
    const BenchFolder folder("cardlinker-tool-bench");
    const fs::path loopFolder = folder.path() / "loop";
    WriteRealisticCardlinkers(loopFolder, kLoopFiles, cipher);
    const std::vector<std::string> files =
        pathsOf(WriteRealisticCardlinkers(folder.path() / "all", kFiles, cipher));

    const std::vector<std::string> gifsicle = {"gifsicle", "--info", "--extension-info"};
    const auto toolLoop = perFileLoop(loopFolder, {tool, "show"});
    const auto gifsicleLoop = perFileLoop(loopFolder, gifsicle);
    const auto toolCall = withFiles({tool, "show"}, files);
    const auto toolJsonCall = withFiles({tool, "show", "--json"}, files);
    const auto gifsicleCall = withFiles(gifsicle, files);
    std::vector<Workload> work = {
        {"loop/tool", [&] { return runQuietly(toolLoop); }},
        {"loop/gifsicle", [&] { return runQuietly(gifsicleLoop); }},
        {"one-call/tool", [&] { return runQuietly(toolCall); }},
        {"one-call/tool-json", [&] { return runQuietly(toolJsonCall); }},
        {"one-call/gifsicle", [&] { return runQuietly(gifsicleCall); }},
    };
    if (!runRounds(work, rounds)) return 1;
    printTimes(work);
    printRatioHeader();
    printRatio("loop tool / gifsicle", work[0], work[1], 1.5);
    printRatio("one call / gifsicle", work[2], work[4], 1.0);
    printRatio("one call json / gifsicle", work[3], work[4], 1.0);
    return 0;
}
