// The checker against a real web server on 127.0.0.1 that answers each case one way.

#include "LinkServer.h"

#include "linkcheck/LinkChecker.h"

#include <gtest/gtest.h>

#include <map>

namespace cl::test {
namespace {

using namespace std::chrono_literals;

// Checks LinkChecker against LinkServer. One table lists server paths with the verdict, final
// status and new address each should get, and further tests cover names that do not resolve,
// addresses the checker will not fetch, the per-host limit on parallel requests, and cancellation.
// checkAll runs the checker over a list of addresses and gathers each reported outcome under its
// index, failing if an index is reported twice. The tests then compare that map with expected
// values by index.
struct ServerCase {
    const char* path;
    LinkVerdict verdict;
    int status;
    const char* newPath; // for "moved": where the permanent redirects lead
};

// Row order matters: the test below reads outcomes 10 (/rate-limited) and 14 (/stall) by position.
const ServerCase kCases[] = {
    {"/ok", LinkVerdict::Ok, 200, ""},
    {"/moved", LinkVerdict::Moved, 200, "/ok"},                       // 301, then 308
    {"/moved-then-temporary", LinkVerdict::Moved, 200, "/temporary"}, // the temporary hop is no move
    {"/temporary", LinkVerdict::Ok, 200, ""},
    {"/see-other", LinkVerdict::Ok, 200, ""},
    {"/to-missing", LinkVerdict::Gone, 404, ""},
    {"/missing", LinkVerdict::Gone, 404, ""},
    {"/removed", LinkVerdict::Gone, 410, ""},
    {"/forbidden", LinkVerdict::Unknown, 403, ""},
    {"/login", LinkVerdict::Unknown, 401, ""},
    {"/rate-limited", LinkVerdict::Unknown, 429, ""},
    {"/rate-limited-briefly", LinkVerdict::Ok, 200, ""}, // asked again after its Retry-After
    {"/broken", LinkVerdict::Unknown, 500, ""},
    {"/unavailable", LinkVerdict::Unknown, 503, ""},
    {"/stall", LinkVerdict::Unknown, 0, ""},
    {"/no-head", LinkVerdict::Ok, 200, ""},
    {"/head-says-missing", LinkVerdict::Ok, 200, ""},
    {"/circle", LinkVerdict::Unknown, 301, ""},
};

std::map<size_t, LinkOutcome> checkAll(const std::vector<std::string>& addresses,
                                       LinkCheckOptions options = {}) {
    std::map<size_t, LinkOutcome> outcomes;
    LinkChecker(options).run(addresses, [&](size_t index, const LinkOutcome& outcome) {
        // emplace returns false for an index already in the map, which catches an address that is
        // reported twice.
        EXPECT_TRUE(outcomes.emplace(index, outcome).second) << "reported twice: " << addresses[index];
    });
    return outcomes;
}

TEST(LinkChecker, JudgesEveryCaseOfTheServer) {
    LinkServer server;
    ASSERT_EQ(server.error, "");
    std::vector<std::string> addresses;
    for (const ServerCase& c : kCases)
        addresses.push_back(server.url(c.path));
    LinkCheckOptions options;
    // 1.5 s is shorter than /stall ever takes, so that row ends with status 0 and a reason that
    // names 1.5 s.
    options.timeout = 1500ms;
    const auto outcomes = checkAll(addresses, options);
    ASSERT_EQ(outcomes.size(), addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE(kCases[i].path);
        const LinkOutcome& outcome = outcomes.at(i);
        EXPECT_EQ(verdictName(outcome.verdict), verdictName(kCases[i].verdict)) << outcome.reason;
        EXPECT_EQ(outcome.status, kCases[i].status);
        // An empty newPath means no new address is expected; otherwise the expected address is the
        // full URL of that path on the same server.
        EXPECT_EQ(outcome.newAddress, *kCases[i].newPath ? server.url(kCases[i].newPath) : "");
        EXPECT_FALSE(outcome.reason.empty());
    }
    // The reason for /rate-limited carries the server's retry delay of 3600 s, while
    // /rate-limited-briefly ends Ok after being asked again.
    EXPECT_NE(outcomes.at(10).reason.find("retry after 3600 s"), std::string::npos);
    EXPECT_NE(outcomes.at(14).reason.find("no answer within 1.5 s"), std::string::npos);
}

TEST(LinkChecker, AHostThatDoesNotExistIsGoneOnlyWhenOtherNamesResolve) {
    LinkServer server;
    ASSERT_EQ(server.error, "");
    // The .invalid top-level name is reserved and never resolves.
    const std::string missingHost = "http://no-such-host.invalid/page";

    // namedUrl goes through "localhost", so one name does resolve in this run, and that lets the
    // failed name count as Gone.
    const auto withNames = checkAll({server.namedUrl("/ok"), missingHost});
    EXPECT_EQ(withNames.at(0).verdict, LinkVerdict::Ok);
    EXPECT_EQ(withNames.at(1).verdict, LinkVerdict::Gone) << withNames.at(1).reason;

    // Nothing else was looked up by name: the name service may simply be out of reach.
    const auto alone = checkAll({server.url("/ok"), missingHost});
    EXPECT_EQ(alone.at(1).verdict, LinkVerdict::Unknown) << alone.at(1).reason;
}

TEST(LinkChecker, NoConnectionAndNoWebAddressAreUnknown) {
    // A closed port, a script address, an ftp address and an empty string: none is a reachable web
    // page, so each must end Unknown.
    const auto outcomes = checkAll({"http://127.0.0.1:" + std::to_string(closedPort()) + "/",
                                    "javascript:alert(1)", "ftp://127.0.0.1/file", ""});
    ASSERT_EQ(outcomes.size(), 4u);
    for (const auto& [index, outcome] : outcomes)
        EXPECT_EQ(outcome.verdict, LinkVerdict::Unknown) << index << ": " << outcome.reason;
}

class PerHostLimit : public testing::TestWithParam<int> {};

TEST_P(PerHostLimit, KeepsAtMostTheLimitInFlightAndReachesIt) {
    LinkServer server;
    ASSERT_EQ(server.error, "");
    std::vector<std::string> addresses;
    // Five times the limit of requests, each held for 400 ms by the server; for 8 that is 40
    // requests.
    for (int i = 0; i < 5 * GetParam(); ++i)
        addresses.push_back(server.url("/slow?ms=400&n=" + std::to_string(i)));
    LinkCheckOptions options;
    options.perHostLimit = GetParam();
    const auto outcomes = checkAll(addresses, options);
    ASSERT_EQ(outcomes.size(), addresses.size());
    for (const auto& [index, outcome] : outcomes)
        EXPECT_EQ(outcome.verdict, LinkVerdict::Ok);
    // The server's peak must equal the limit exactly, showing the checker neither goes over it nor
    // stays below it.
    EXPECT_EQ(server.mostInFlight(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Limits, PerHostLimit, testing::Values(8, 3));

TEST(LinkChecker, StopsWhenCancelled) {
    LinkServer server;
    ASSERT_EQ(server.error, "");
    std::vector<std::string> addresses{server.url("/ok")};
    for (int i = 0; i < 20; ++i)
        addresses.push_back(server.url("/stall?n=" + std::to_string(i)));
    std::atomic<bool> cancel = false;
    std::vector<size_t> reported;
    LinkChecker().run(
        addresses,
        [&](size_t index, const LinkOutcome&) {
            reported.push_back(index);
            // The flag is set at the first report, and run takes its address as the third
            // argument.
            cancel = true;
        },
        &cancel);
    // Only /ok, which answers at once, is reported; no stalled address is reported once cancel is
    // set.
    EXPECT_EQ(reported, std::vector<size_t>{0});
}

} // namespace
} // namespace cl::test
