// Checking 1,000 links on one local server against curl making the same requests, in the same run.
//   check/ours   LinkChecker::run: HEAD requests, at most 8 in flight per host
//   check/curl   curl --parallel --parallel-max 8 --head, the same 1,000 addresses from a config file
// The server is the link check tests' handler for Python's http.server on 127.0.0.1; each answer
// waits 5 ms, as a near server would, so that keeping 8 requests in flight is what counts.

#include "BenchRounds.h"
#include "linkcheck/LinkChecker.h"
#include "LinkServer.h"

#include <QCoreApplication>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using namespace cl;

namespace {

constexpr int kLinks = 1000;
constexpr int kRounds = 7;

} // namespace

int main(int argc, char** argv) {
    const int rounds = bench::parseRounds(argc, argv, kRounds);
    if (rounds == 0) return 2;
    QCoreApplication app(argc, argv);
    if (!bench::available("curl")) {
        std::fprintf(stderr, "the peer is missing: install the Debian package curl\n");
        return 1;
    }
    test::LinkServer server;
    if (!server.error.empty()) {
        std::fprintf(stderr, "%s\n", server.error.c_str());
        return 1;
    }
    std::vector<std::string> addresses;
    for (int i = 0; i < kLinks; ++i)
        addresses.push_back(server.url("/slow?ms=5&n=" + std::to_string(i)));
    const fs::path config =
        fs::temp_directory_path() / ("cardlinker-linkcheck-bench-" + std::to_string(::getpid()));
    {
        std::ofstream out(config);
        for (const std::string& address : addresses)
            out << "url = \"" << address << "\"\noutput = \"/dev/null\"\n";
    }

    const LinkChecker checker;
    std::vector<bench::Workload> work{
        {"check/ours",
         [&] {
             int ok = 0;
             checker.run(addresses, [&](size_t, const LinkOutcome& outcome) {
                 ok += outcome.verdict == LinkVerdict::Ok;
             });
             return ok == kLinks;
         }},
        {"check/curl",
         [&] {
             return bench::runQuietly(
                 {"curl", "--parallel", "--parallel-max", "8", "--head", "-s", "-f", "-K", config.string()});
         }},
    };
    std::printf("%d addresses on %s\n", kLinks, server.url("").c_str());
    const bool measured = bench::runRounds(work, rounds);
    fs::remove(config);
    if (!measured) return 1;
    bench::printTimes(work);
    std::printf("most requests in flight at the server: %d\n", server.mostInFlight());
    bench::printRatioHeader();
    bench::printRatio("ours / curl", work[0], work[1], 1.2);
    return 0;
}
