/*
 * Tests the text helpers: decoding bytes as UTF-8 when they form valid UTF-8 and as Windows-1252
 * otherwise, trimming, line splitting, strict decimal integer parsing and base64 round trips.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

using namespace cl;

TEST(Text, DecodesUtf8AsIsAndOtherBytesAsWindows1252) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},             // valid UTF-8 stays
        {"caf\xE9", "caf\xC3\xA9"},                 // Latin-1 e acute
        {"\x80 and \x93quoted\x94", "\xE2\x82\xAC and \xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\xC3", "\xC3\x83"},                       // a cut-off sequence is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // an encoded surrogate is not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(decodeText(c.bytes), c.expected) << c.bytes;
}

TEST(Text, TrimsAndSplitsLikeTheFileFormatNeeds) {
    // Trimming removes control bytes as well as spaces, tabs and breaks, here a trailing \x01.
    EXPECT_EQ(trimmed("  \t a b \r\n\x01"), "a b");
    EXPECT_EQ(trimmed("\r\n"), "");
    using Lines = std::vector<std::string>;
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n"), (Lines{"a"}));
    // A final break ends the last line without adding an empty one, but a blank line before it
    // stays.
    EXPECT_EQ(splitLines("a\r\n\r\n"), (Lines{"a", ""}));
    EXPECT_EQ(splitLines(""), Lines{});
}

TEST(Text, ParsesOnlyPlainDecimalIntegers) {
    EXPECT_EQ(parseInteger("-20"), -20);
    EXPECT_EQ(parseInteger("0"), 0);
    // Empty text, a plus sign, trailing spaces, separators, letters and a doubled minus all make
    // the parse fail.
    for (const char* bad : {"", "+1", "1 ", "1,000", "x", "12a", "--1"}) EXPECT_FALSE(parseInteger(bad)) << bad;
}

TEST(Text, Base64RoundTripsEveryTailLength) {
    EXPECT_EQ(base64Encode("Site sound"), "U2l0ZSBzb3VuZA==");
    // Inputs of length 0 to 4 cover each amount of padding the encoder can produce.
    for (std::string s : {"", "a", "ab", "abc", "abcd", "\xFF\x00\x10"}) EXPECT_EQ(base64Decode(base64Encode(s)), s);
}
