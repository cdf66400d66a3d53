// cardlinker-link-checker [--timeout-ms N] [--per-host N]: reads one web address per line from
// standard input and writes one verdict line per address (OutcomeLine.h) as soon as it is known.
// cardlinker-tool runs it for `check`, so that the tool itself does not load the HTTP library.

#include "linkcheck/LinkChecker.h"
#include "linkcheck/OutcomeLine.h"

#include "base/Text.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool parseOptions(int argc, char** argv, cl::LinkCheckOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 == argc) return false;
        const std::optional<long long> value = cl::parseInteger(argv[++i]);
        if (!value || *value <= 0 || *value > 24LL * 3600 * 1000) return false;
        if (option == "--timeout-ms")
            options.timeout = std::chrono::milliseconds(*value);
        else if (option == "--per-host")
            options.perHostLimit = static_cast<int>(*value);
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    cl::LinkCheckOptions options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: cardlinker-link-checker [--timeout-ms N] [--per-host N] < ADDRESSES\n";
        return 1;
    }
    std::vector<std::string> addresses;
    for (std::string line; std::getline(std::cin, line);)
        addresses.push_back(line);
    cl::LinkChecker(options).run(addresses, [](size_t index, const cl::LinkOutcome& outcome) {
        const std::string line = cl::outcomeLine(index, outcome) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    });
    return std::ferror(stdout) ? 2 : 0;
}
