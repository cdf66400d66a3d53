/*
 * Checks the text helpers behind launching: mail links built from an address and a record's copy
 * lists, the test that decides whether an address goes to the mail program, the HTML link page and
 * its file, and the stored address history. Each test builds its input directly and compares the
 * produced string or file. The history tests rebuild AddressHistory on the same temporary
 * Registry.ini to see what a save leaves for a later load.
 */
#include "browser/launch/AddressHistory.h"
#include "browser/launch/LinkPage.h"
#include "browser/launch/MailLink.h"
#include "base/IniFile.h"
#include "document/CardlinkerRecord.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

using test::readFile;
using test::TempDir;

// One table row: the flag fields are the strings assigned to the record's enabled fields, and link
// is the expected MailLink result.
struct MailCase {
    const char* address;
    const char* cc;
    const char* ccFlag;
    const char* bcc;
    const char* bccFlag;
    const char* link;
};

class MailLinkTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailLinkTest, BuildsTheLinkWithTheFlaggedLists) {
    const MailCase& c = GetParam();
    CardlinkerRecord record;
    record.ccList = c.cc;
    record.ccEnabled = c.ccFlag;
    record.bccList = c.bcc;
    record.bccEnabled = c.bccFlag;
    // Inputs and expected links are converted from UTF-8 so both sides compare as QString.
    EXPECT_EQ(MailLink(QString::fromUtf8(c.address), record), QString::fromUtf8(c.link));
}

// A bare address gains "Mailto:" while an existing mailto prefix keeps its case. List lines split
// on CRLF or LF, and cc joins them with ", " but bcc with ",". Flag "0" drops a list, and a cc
// comes before bcc, joined by "&". For example, cc "a\r\nb" with flag "1" gives "?cc=a, b", while
// a bcc holding only a line break adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MailLinkTest,
    ::testing::Values(MailCase{"ann@example.org", "", "0", "", "0", "Mailto:ann@example.org"},
                      MailCase{"MAILTO:ann@example.org", "", "0", "", "0", "MAILTO:ann@example.org"},
                      MailCase{"mailto:ann@example.org", "", "0", "", "0", "mailto:ann@example.org"},
                      MailCase{"ann@example.org", "a\r\nb", "1", "", "0", "Mailto:ann@example.org?cc=a, b"},
                      MailCase{"ann@example.org", "a\nb\nc", "1", "", "0", "Mailto:ann@example.org?cc=a, b, c"},
                      MailCase{"ann@example.org", "a\r\nb", "0", "", "0", "Mailto:ann@example.org"},
                      MailCase{"ann@example.org", "", "1", "x\r\ny", "1", "Mailto:ann@example.org?bcc=x,y"},
                      MailCase{"ann@example.org", "a", "1", "x\r\ny", "1", "Mailto:ann@example.org?cc=a&bcc=x,y"},
                      MailCase{"ann@example.org", "a", "0", "x", "1", "Mailto:ann@example.org?bcc=x"},
                      MailCase{"ann@example.org", "a", "1", "x", "0", "Mailto:ann@example.org?cc=a"},
                      MailCase{"ann@example.org", "a", "1", "\r\n", "1", "Mailto:ann@example.org?cc=a"}));

// A cardlinker comes from anyone: its fields must not add header fields that reach into the
// user's files (an attachment path) or into other programs.
INSTANTIATE_TEST_SUITE_P(
    HarmlessHeaderFieldsOnly, MailLinkTest,
    ::testing::Values(
        MailCase{"ann@example.org?attach=/home/ann/.ssh/id_rsa", "", "0", "", "0", "Mailto:ann@example.org"},
        MailCase{"mailto:ann@example.org?subject=Hi&Attachment=~/x&body=Text", "", "0", "", "0",
                 "mailto:ann@example.org?subject=Hi&body=Text"},
        MailCase{"ann@example.org", "a&attach=/etc/passwd", "1", "", "0", "Mailto:ann@example.org?cc=a"},
        MailCase{"ann@example.org", "", "0", "x\r\n&%61ttach=/etc/passwd", "1", "Mailto:ann@example.org?bcc=x,"},
        MailCase{"ann@example.org?Subject=Order%20form&CC=b@example.org", "", "0", "", "0",
                 "Mailto:ann@example.org?Subject=Order%20form&CC=b@example.org"}));

// Any at-sign is enough here, even after an http scheme; the empty string is not valid.
TEST(MailAddress, IsValidWhenItHoldsAnAtSign) {
    EXPECT_TRUE(IsValidMailAddress("ann@example.org"));
    EXPECT_TRUE(IsValidMailAddress("http://user@example.org"));
    EXPECT_FALSE(IsValidMailAddress("www.example.org"));
    EXPECT_FALSE(IsValidMailAddress(""));
}

TEST(MailAddress, OnlyAMailAddressOrLinkLaunchesAsMail) {
    for (const char* mail : {"ann@example.org", " ann@example.org ", "MAILTO:ann@example.org",
                             "mailto:ann@example.org?body=see http://example.org/", "Ann Lee <ann@example.org>"})
        EXPECT_TRUE(LaunchesAsMail(mail)) << mail;
    for (const char* web : {"http://user@example.org", "HTTPS://example.org/@ann", "www.example.org/@ann",
                            "example.org/people/@ann", "www.example.org", ""})
        EXPECT_FALSE(LaunchesAsMail(web)) << web;
}

// Turns on numbering and gridlines and gives header and footer texts; every other option keeps its
// default.
LinkPageOptions allOptions() {
    LinkPageOptions options;
    options.numberLinks = true;
    options.showGridlines = true;
    options.headerText = "Head";
    options.footerText = "Foot";
    return options;
}

TEST(LinkPage, FieldsHoldingMarkupAndQuotesBecomeText) {
    // The fields are the site name, the newline-separated links, the time stamp and no picture
    // size.
    const LinkPageInput input{"<script>alert(1)</script> \"Q\" 'S'",
                              "<b>bold</b> http://example.org/\"onmouseover=\"x\njavascript:alert(2)\n",
                              QDateTime(QDate(2024, 5, 6), QTime(7, 8)), std::nullopt};
    LinkPageOptions options = allOptions();
    options.headerText = "<img src=x onerror=alert(3)>";
    options.footerText = "</p><script>alert(4)</script>";
    const QString page = BuildLinkPage(input, options);
    EXPECT_FALSE(page.contains("<script")) << page.toStdString();
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_FALSE(page.contains("<img"));
    EXPECT_FALSE(page.contains("onmouseover=\""));
    EXPECT_FALSE(page.contains("href=\"javascript")) << page.toStdString();
    // The site name is escaped into the title with &lt;, &gt;, &quot; and &#39;, followed by "
    // link page".
    EXPECT_TRUE(page.contains("<title>&lt;script&gt;alert(1)&lt;/script&gt; &quot;Q&quot; &#39;S&#39; link page</title>"))
        << page.toStdString();
    // The link is cut at the embedded quote, so the attribute text after it never becomes markup,
    // and the javascript: line gets no href.
    EXPECT_TRUE(page.contains("<a href=\"http://example.org/\" target=\"_blank\">")) << page.toStdString();
}

TEST(LinkPage, OptionsShapeThePage) {
    // The empty line counts as no link, so the four lines of text give three numbered rows; the
    // size gives the picture's width and height.
    const LinkPageInput input{"Site", "www.one.example\n\nann@two.example\nplain text\n", QDateTime::currentDateTime(),
                              QSize(88, 31)};
    const QString full = BuildLinkPage(input, allOptions());
    EXPECT_TRUE(full.contains("<title>Site link page</title>"));
    EXPECT_TRUE(full.contains("<img src=\"picture.gif\" width=\"88\" height=\"31\""));
    EXPECT_TRUE(full.contains(">Head<"));
    EXPECT_TRUE(full.contains("<td class=\"number\">3.</td>"));
    EXPECT_FALSE(full.contains("<td class=\"number\">4.</td>")); // the empty line is no link
    EXPECT_TRUE(full.contains("Total of 3 links on link page."));
    EXPECT_TRUE(full.contains(">Foot<"));
    EXPECT_TRUE(full.contains("href=\"http://www.one.example\""));
    EXPECT_TRUE(full.contains("href=\"mailto:ann@two.example\""));
    EXPECT_EQ(full.count("<hr>"), 2);
    EXPECT_TRUE(full.contains("tr.odd"));

    LinkPageOptions bare;
    // The bare options start from defaults and switch every section and feature off, leaving a
    // title tag with no text and rows of plain cells.
    bare.includeTitle = bare.addDivider = bare.oddRowColoring = bare.enableLinks = false;
    bare.includeTimeStamp = bare.includeGraphics = bare.includeHeader = bare.includeFooter = false;
    const QString plain = BuildLinkPage(input, bare);
    EXPECT_TRUE(plain.contains("<title></title>"));
    EXPECT_FALSE(plain.contains("<a "));
    EXPECT_FALSE(plain.contains("<img"));
    EXPECT_FALSE(plain.contains("<hr>"));
    EXPECT_FALSE(plain.contains("Total of"));
    EXPECT_FALSE(plain.contains(kDefaultLinkPageHeader));
    EXPECT_TRUE(plain.contains("<td>plain text</td>"));

    bare.includeHeader = true; // an empty header text gives the default one
    EXPECT_TRUE(BuildLinkPage(input, bare).contains(kDefaultLinkPageHeader));
}

TEST(LinkPage, AFolderThatCannotBeWrittenGivesNoPage) {
    test::TempDir html;
    const std::filesystem::path missing = html.path() / "no such folder";
    // The missing folder gives no result and is not created as a side effect.
    EXPECT_FALSE(WriteLinkPage(missing, "Site", "http://a.example", allOptions()));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(LinkPage, IsWrittenIntoTheHtmlFolderUnderNamesOfItsOwn) {
    TempDir html;
    const auto first = WriteLinkPage(html.path(), "Site", "http://a.example", allOptions());
    // The same site name written twice must give two different files, each holding its own link.
    const auto second = WriteLinkPage(html.path(), "Site", "http://b.example", allOptions());
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), html.path());
    EXPECT_EQ(first->extension(), ".htm");
    EXPECT_NE(readFile(*first).find("a.example"), std::string::npos);
    EXPECT_NE(readFile(*second).find("b.example"), std::string::npos);
}

class AddressHistoryTest : public ::testing::Test {
protected:
    // Each call makes a fresh history over the same file, so a save and a later load behave as
    // across a restart.
    AddressHistory history() { return AddressHistory(Registry(dir.path() / "Registry.ini"), kNavigateHistoryKey); }
    TempDir dir;
};

TEST_F(AddressHistoryTest, KeepsASortedListWithoutDoublesAcrossASaveAndLoad) {
    AddressHistory first = history();
    for (const char* address : {"http://www.zeta.example", "http://www.Alpha.example", "http://www.alpha.example",
                                "http://www.middle.example/|x|x|", "http://日本.example/]", ""})
        first.add(QString::fromUtf8(address));
    first.add(QString("http://line\nbreak")); // cannot be stored on one line
    // Entries are kept sorted, and the line-break address is absent because it cannot be stored on
    // one line.
    EXPECT_EQ(first.entries(), QStringList({"http://www.Alpha.example", "http://www.middle.example/|x|x|",
                                            "http://www.zeta.example", QString::fromUtf8("http://日本.example/]")}));
    ASSERT_TRUE(first.save());

    AddressHistory second = history();
    second.load();
    EXPECT_EQ(second.entries(), first.entries());
    // Removal matches without regard to case, leaving three entries.
    second.remove("HTTP://WWW.ALPHA.EXAMPLE");
    ASSERT_TRUE(second.save());
    AddressHistory third = history();
    third.load();
    EXPECT_FALSE(third.entries().contains("http://www.Alpha.example"));
    EXPECT_EQ(third.entries().size(), 3);
}

TEST_F(AddressHistoryTest, HoldsAtMostAHundredDroppingTheOldest) {
    AddressHistory list = history();
    // Numbers are padded to three digits, e.g. 4 gives "site004"; adding 105 drops the five added
    // first, 000 to 004.
    for (int i = 0; i < 105; ++i) list.add(QString("http://site%1.example").arg(i, 3, 10, QChar('0')));
    ASSERT_EQ(list.entries().size(), kAddressHistoryLimit);
    EXPECT_FALSE(list.entries().contains("http://site004.example"));
    EXPECT_TRUE(list.entries().contains("http://site005.example"));
    ASSERT_TRUE(list.save());
    AddressHistory loaded = history();
    loaded.load();
    loaded.add("http://newest.example");
    // The load keeps the order of adding, so site005 is still oldest and is dropped when one more
    // is added.
    EXPECT_FALSE(loaded.entries().contains("http://site005.example")); // still the oldest after a load
    EXPECT_TRUE(loaded.entries().contains("http://newest.example"));
}

TEST_F(AddressHistoryTest, ALongAddressSurvivesASaveAndLoad) {
    // The address is 10000 copies of one character after the site.
    const QString longAddress = "http://example.org/" + QString(10000, QChar(0x65E5));
    AddressHistory list = history();
    list.add(longAddress);
    list.add("http://x.example/|z|z|]");
    ASSERT_TRUE(list.save());
    AddressHistory loaded = history();
    loaded.load();
    // Both entries come back whole and in sorted order.
    EXPECT_EQ(loaded.entries(), (QStringList{longAddress, "http://x.example/|z|z|]"}));
}

TEST_F(AddressHistoryTest, CompletesWithoutRegardToCase) {
    AddressHistory list = history();
    list.add("http://www.Example.org/page");
    list.add("http://www.other.org");
    // The match is found without regard to case but returned as stored; no match or an empty
    // prefix gives an empty string.
    EXPECT_EQ(list.completion("HTTP://WWW.EX"), "http://www.Example.org/page");
    EXPECT_EQ(list.completion("http://www.o"), "http://www.other.org");
    EXPECT_EQ(list.completion("ftp://"), "");
    EXPECT_EQ(list.completion(""), "");
}

TEST_F(AddressHistoryTest, ASaveKeepsTheOtherKeysOfTheRegistryFile) {
    Registry registry(dir.path() / "Registry.ini");
    ASSERT_TRUE(registry.writeString(kInstallerRegistryKey, kStatusValue, "On"));
    AddressHistory list = history();
    list.add("http://a.example");
    ASSERT_TRUE(list.save());
    // The save rewrites only its own key, so a value under another key of the same file survives.
    EXPECT_EQ(registry.readString(kInstallerRegistryKey, kStatusValue), "On");
}

} // namespace
} // namespace cl
