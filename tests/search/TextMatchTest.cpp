/*
 * Checks FieldMatches against a table of rows, each run as its own parameterised test. A row gives
 * the field, the search text, the case and whole-word flags and the expected answer.
 */
#include "search/find/TextMatch.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

// One row of the table: field, search text, the two options in the order the options struct takes
// them, and the expected answer.
struct MatchCase {
    const char* field;
    const char* text;
    bool caseSensitive;
    bool wholeWords;
    bool matches;
};

class TextMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TextMatchTest, FollowsTheWordAndCaseRules) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(
        FieldMatches(QString::fromUtf8(c.field), QString::fromUtf8(c.text), {c.caseSensitive, c.wholeWords}),
        c.matches)
        << c.field << " / " << c.text;
}

// An empty field never matches, even an empty search, while an empty search matches any nonempty
// field. For whole words, digits and letters of any script join a word, including one outside the
// basic plane, while spaces and underscores end it. Case folding is per character, so ß does not
// match SS.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMatchTest,
    ::testing::Values(
        MatchCase{"the net.", "net", false, true, true}, MatchCase{"network", "net", false, true, false},
        MatchCase{"network", "net", false, false, true}, MatchCase{"net", "Net", true, false, false},
        MatchCase{"net", "Net", false, false, true}, MatchCase{"Net", "Net", true, true, true},
        MatchCase{"", "net", false, false, false}, MatchCase{"", "", false, false, false},
        MatchCase{"anything", "", false, true, true},
        // A later occurrence may stand alone when the first does not.
        MatchCase{"subnet or net", "net", false, true, true}, MatchCase{"net_work", "net", false, true, true},
        MatchCase{"net2", "net", false, true, false},
        // Letters of other scripts count as letters and fold by their own rules.
        MatchCase{"ΑΘΗΝΑ", "αθηνα", false, false, true}, MatchCase{"ΑΘΗΝΑ", "αθηνα", true, false, false},
        MatchCase{"Straße", "STRASSE", false, false, false},
        MatchCase{"МОСКВА и", "москва", false, true, true},
        MatchCase{"бМОСКВА", "москва", false, true, false},
        MatchCase{"東京タワー", "東京", false, true, false},
        MatchCase{"行く 東京 へ", "東京", false, true, true}, MatchCase{"𝐀net", "net", false, true, false}));

} // namespace
} // namespace cl
