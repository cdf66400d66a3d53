/*
 * Tests the bar-separated record format: BuildPipeRecord writes "| " before each value and " | "
 * after it, PipeField reads a field by position, and withoutBars strips bars from typed text.
 */
#include "document/PipeRecord.h"

#include <gtest/gtest.h>

using namespace cl;

TEST(PipeRecord, BuildsBarSpaceSeparatedValues) {
    EXPECT_EQ(BuildPipeRecord({"a", "", "c"}), "| a |  | c | ");
    EXPECT_EQ(BuildPipeRecord({}), "| ");
}

TEST(PipeRecord, ReadsFieldsByPosition) {
    struct Case {
        std::string text;
        int n;
        std::string expected;
    };
    const std::string abc = BuildPipeRecord({"a", "", "c"});
    // Field 1 is the text before the first bar, and field n lies between bars n-1 and n, with one
    // character dropped on each side. In "| a |  | c | ", field 3 is the two spaces between the
    // second and third bars, which drop to "".
    const Case cases[] = {
        {abc, 1, ""},           {abc, 2, "a"},      {abc, 3, ""},          {abc, 4, "c"},
        {abc, 5, ""},           {abc, 0, ""},       {BuildPipeRecord({"a", "b"}), 4, ""},
        {"no bar here", 2, ""}, {"| x", 2, ""},     // the text after the last bar is no field
        {"|  two spaces  | ", 2, " two spaces "}, // one character dropped on each side only
        {" name | N | 7 | ", 1, "name"},
        {"|ab|", 2, ""}, // fewer than three characters
    };
    for (const auto& c : cases) EXPECT_EQ(PipeField(c.text, c.n), c.expected) << c.text << " field " << c.n;
}

TEST(PipeRecord, RemovesBarsFromTypedValues) { EXPECT_EQ(withoutBars("ab|cd||"), "abcd"); }
