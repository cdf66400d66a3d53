// Verdicts, addresses and verdict lines without any network.

#include "linkcheck/LinkVerdict.h"
#include "linkcheck/LinkTargets.h"
#include "linkcheck/OutcomeLine.h"

#include <gtest/gtest.h>

namespace cl::test {
namespace {

// Tests the parts of link checking that need no network. judgeAnswer turns a final status and
// redirect hops into a verdict and new address. webAddressOf decides which stored addresses are
// fetched and how they are normalised. outcomeLine and parseOutcomeLine carry an outcome through a
// single text line and back. Each case table is checked row by row against the expected values
// listed beside it.
struct AnswerCase {
    int status;
    std::vector<RedirectHop> hops;
    LinkVerdict verdict;
    std::string newAddress;
};

TEST(LinkVerdict, AnswersAndRedirectChains) {
    // Only a run of permanent hops (301, 308) from the first hop counts as a move, and the new
    // address is where that run ends: 301, 307, 301 stops at a/1, and a 302 first gives Ok. A
    // failing final status such as 410 or 503 wins over any hops.
    const std::vector<AnswerCase> cases = {
        {200, {}, LinkVerdict::Ok, ""},
        {204, {{302, "http://a/b"}}, LinkVerdict::Ok, ""},
        {200, {{301, "http://a/1"}, {308, "http://a/2"}}, LinkVerdict::Moved, "http://a/2"},
        {200,
         {{301, "http://a/1"}, {307, "http://a/2"}, {301, "http://a/3"}},
         LinkVerdict::Moved,
         "http://a/1"},
        {200, {{302, "http://a/1"}, {301, "http://a/2"}}, LinkVerdict::Ok, ""},
        {404, {}, LinkVerdict::Gone, ""},
        {410, {{301, "http://a/1"}}, LinkVerdict::Gone, ""},
        {401, {}, LinkVerdict::Unknown, ""},
        {403, {}, LinkVerdict::Unknown, ""},
        {429, {}, LinkVerdict::Unknown, ""},
        {500, {}, LinkVerdict::Unknown, ""},
        {503, {{301, "http://a/1"}}, LinkVerdict::Unknown, ""},
        {304, {}, LinkVerdict::Unknown, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.status);
        const LinkOutcome outcome = judgeAnswer(c.status, c.hops);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_EQ(outcome.newAddress, c.newAddress);
        EXPECT_EQ(outcome.status, c.status);
    }
}

TEST(LinkVerdict, WebAddresses) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://example.org/a?b=c", "http://example.org/a?b=c"},
        {"  HTTPS://Example.org/  ", "HTTPS://Example.org/"},
        {"www.example.org/page", "http://www.example.org/page"},
        {"mailto:someone@example.org", ""},
        {"javascript:alert(1)", ""},
        {"data:text/html,<b>x</b>", ""},
        {"file:///etc/passwd", ""},
        {"http://", ""},
        {"http://exa mple.org/", ""},
        {"http://example.org/\nsecond", ""},
        {"", ""},
    };
    for (const auto& [stored, asked] : cases)
        EXPECT_EQ(webAddressOf(stored).value_or(""), asked) << stored;
}

TEST(LinkVerdict, VerdictLinesSurviveHostileTexts) {
    const LinkOutcome outcomes[] = {
        {LinkVerdict::Moved, 200, "http://a/|x|x|\tb", "moved\npermanently |z|z|"},
        {LinkVerdict::Gone, 410, "", ""},
        {LinkVerdict::Unknown, 0, "", std::string(10000, 'r') + "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (size_t i = 0; i < std::size(outcomes); ++i) {
        // Index 7 and up makes sure a non-zero index comes back unchanged.
        const std::string line = outcomeLine(i + 7, outcomes[i]);
        // Newlines and tabs in the texts must not split the result into more than one line.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const auto parsed = parseOutcomeLine(line);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->index, i + 7);
        EXPECT_EQ(parsed->outcome.verdict, outcomes[i].verdict);
        EXPECT_EQ(parsed->outcome.status, outcomes[i].status);
        EXPECT_EQ(parsed->outcome.newAddress.size(), outcomes[i].newAddress.size());
        EXPECT_EQ(parsed->outcome.reason.size(), outcomes[i].reason.size());
    }
    // "dead" is no verdict name, and the next line is one field short; both are rejected.
    EXPECT_FALSE(parseOutcomeLine("1\tdead\t404\t\tx"));
    EXPECT_FALSE(parseOutcomeLine("1\tgone\t404\t"));
}

} // namespace
} // namespace cl::test
