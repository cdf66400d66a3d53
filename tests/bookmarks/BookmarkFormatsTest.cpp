// The two bookmark formats: what browsers write is read, hostile files are survived, and what we
// write reads back, also through an independent HTML parser.

#include "bookmarks/BookmarkFiles.h"
#include "bookmarks/NetscapeBookmarks.h"
#include "bookmarks/XbelBookmarks.h"
#include "HostileBookmarks.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace cl::test {
namespace {

// clang-format off
const QByteArray kBrowserExport = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1600000000" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks bar</H3>
    <DL><p>
        <DT><A HREF="https://example.org/" ADD_DATE="1600000100" ICON="data:image/png;base64,iVBORw0KGgo=">Example &amp; Co</A>
        <DD>A description
        <DT><A HREF="javascript:alert(1)">Bookmarklet</A>
        <DT><H3>Deeper</H3>
        <DL><p>
            <DT><A href='http://deep.example/x?a=1&amp;b=2'>Deep <b>bold</b> &lt;script&gt;</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="data:text/html,<b>hi</b>">Data page</A>
</DL><p>
)html";

// clang-format on

TEST(NetscapeBookmarks, ReadsWhatBrowsersExport) {
    // The sample mixes upper- and lowercase tags, single-quoted attributes, entities, markup
    // inside a title, a DD description and stray <p> tags after each DL.
    const BookmarkFolder root = parseNetscapeBookmarks(kBrowserExport);
    ASSERT_EQ(root.folders.size(), 1u);
    // The data: link after the bar folder's closing DL belongs to the root.
    ASSERT_EQ(root.bookmarks.size(), 1u);
    EXPECT_EQ(root.bookmarks[0].address, "data:text/html,<b>hi</b>");
    const BookmarkFolder& bar = root.folders[0];
    EXPECT_EQ(bar.title, "Bookmarks bar");
    // ADD_DATE values come through as numbers.
    EXPECT_EQ(bar.added, 1600000000);
    ASSERT_EQ(bar.bookmarks.size(), 2u);
    EXPECT_EQ(bar.bookmarks[0].title, "Example & Co");
    EXPECT_EQ(bar.bookmarks[0].added, 1600000100);
    // The DD text is attached to the link just before it.
    EXPECT_EQ(bar.bookmarks[0].description, "A description");
    // The ICON data URL is base64-decoded into raw bytes.
    EXPECT_EQ(bar.bookmarks[0].icon, QByteArray("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(bar.bookmarks[1].address, "javascript:alert(1)");
    ASSERT_EQ(bar.folders.size(), 1u);
    ASSERT_EQ(bar.folders[0].bookmarks.size(), 1u);
    // Tags inside a title are dropped and entities are decoded.
    EXPECT_EQ(bar.folders[0].bookmarks[0].title, "Deep bold <script>");
    // Entities inside the href are decoded too.
    EXPECT_EQ(bar.folders[0].bookmarks[0].address, "http://deep.example/x?a=1&b=2");
}

TEST(NetscapeBookmarks, SurvivesBrokenNesting) {
    // Each label, its markup and the expected counts. A heading with no list still becomes a
    // folder. Extra closing tags are ignored, as are unclosed anchors, quotes and lists, and no
    // link is lost.
    const struct {
        const char* label;
        QByteArray html;
        size_t bookmarks;
        size_t topFolders;
    } cases[] = {
        {"missing closes",
         "<DL><DT><H3>A</H3><DL><DT><A HREF=\"http://a/\">a</A><DT><H3>B</H3><DL><DT><A HREF=\"http://b/\">b",
         2, 1},
        {"extra closes", "<DL></DL></DL></DL><DT><A HREF=\"http://a/\">a</A></DL>", 1, 0},
        {"heading without list", "<DL><DT><H3>Empty</H3><DT><A HREF=\"http://a/\">a</A></DL>", 1, 1},
        {"unclosed anchor", "<DL><DT><A HREF=\"http://a/\">a<DT><A HREF=\"http://b/\">b</A></DL>", 2, 0},
        {"unclosed quote", "<DL><DT><A HREF=\"http://a/>a</A></DL>", 1, 0},
        {"nothing", "", 0, 0},
    };
    for (const auto& c : cases) {
        const BookmarkFolder root = parseNetscapeBookmarks(c.html);
        // bookmarkCount includes links in every nested folder, while topFolders counts only the
        // root's direct folders.
        EXPECT_EQ(root.bookmarkCount(), c.bookmarks) << c.label;
        EXPECT_EQ(root.folders.size(), c.topFolders) << c.label;
    }
}

TEST(NetscapeBookmarks, AFolderNestedThousandsDeepIsFlattenedNotFatal) {
    QByteArray html = "<DL>";
    // 5000 headings each open a DL that is never closed.
    for (int i = 0; i < 5000; ++i)
        html += "<DT><H3>level</H3><DL>";
    html += "<DT><A HREF=\"http://deep/\">deep</A>";
    const BookmarkFolder root = parseNetscapeBookmarks(html);
    EXPECT_EQ(root.bookmarkCount(), 1u);
    size_t depth = 0;
    for (const BookmarkFolder* folder = &root; !folder->folders.empty(); folder = &folder->folders.front())
        ++depth;
    // Beyond kDeepestFolder levels the parser stops nesting, so the chain of first subfolders
    // stays shorter than that while the one link is kept.
    EXPECT_LT(depth, kDeepestFolder);
    // Writing the flattened tree and reading it back still yields the link.
    const BookmarkFolder again = parseNetscapeBookmarks(writeNetscapeBookmarks(root));
    EXPECT_EQ(again.bookmarkCount(), 1u);
}

TEST(NetscapeBookmarks, ReadsAHundredThousandBookmarks) {
    QByteArray html = "<DL><p>\n";
    for (int folder = 0; folder < 100; ++folder) {
        html += "<DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n<DL><p>\n";
        for (int i = 0; i < 1000; ++i)
            html += "<DT><A HREF=\"http://site" + QByteArray::number(i) + ".example/\">Site</A>\n";
        html += "</DL><p>\n";
    }
    const BookmarkFolder root = parseNetscapeBookmarks(html);
    EXPECT_EQ(root.folders.size(), 100u);
    // 100 folders of 1000 links each make 100,000 bookmarks.
    EXPECT_EQ(root.bookmarkCount(), 100000u);
}

// Compares only the root's direct folders and their links. Titles are compared after simplified(),
// so tabs and breaks may come back as single spaces, while addresses and added times must match
// exactly.
void expectSameBookmarks(const BookmarkFolder& read, const BookmarkFolder& written) {
    ASSERT_EQ(read.folders.size(), written.folders.size());
    for (size_t f = 0; f < written.folders.size(); ++f) {
        EXPECT_EQ(read.folders[f].title, written.folders[f].title.simplified());
        ASSERT_EQ(read.folders[f].bookmarks.size(), written.folders[f].bookmarks.size());
        for (size_t b = 0; b < written.folders[f].bookmarks.size(); ++b) {
            const Bookmark& mine = written.folders[f].bookmarks[b];
            EXPECT_EQ(read.folders[f].bookmarks[b].title, mine.title.simplified());
            EXPECT_EQ(read.folders[f].bookmarks[b].address, mine.address);
            EXPECT_EQ(read.folders[f].bookmarks[b].added, mine.added);
        }
    }
}

TEST(BookmarkFormats, HostileTitlesReadBackFromBothFormats) {
    const BookmarkFolder tree = hostileTree();
    expectSameBookmarks(parseNetscapeBookmarks(writeNetscapeBookmarks(tree)), tree);
    QString error;
    // parseXbel reports problems through error, and an empty error means the written XBEL parsed
    // cleanly.
    expectSameBookmarks(parseXbel(writeXbel(tree), &error), tree);
    EXPECT_EQ(error, "");
}

TEST(BookmarkFormats, XbelWithBrokenNestingKeepsWhatCameBeforeTheError) {
    QString error;
    // The second bookmark is never closed, so </folder> comes out of place. The parser must set an
    // error yet keep the folder and at least the first bookmark.
    const BookmarkFolder root = parseXbel("<?xml version=\"1.0\"?><xbel><folder><title>F</title>"
                                          "<bookmark href=\"http://a/\"><title>a</title></bookmark>"
                                          "<bookmark href=\"http://b/\"><title>b</title></folder></xbel>",
                                          &error);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(root.folders.size(), 1u);
    EXPECT_EQ(root.folders[0].title, "F");
    EXPECT_GE(root.bookmarkCount(), 1u);
}

TEST(BookmarkFormats, AnIndependentHtmlParserSeesTheSameBookmarks) {
    const TempDir folder;
    const BookmarkFolder tree = hostileTree();
    writeBookmarkFile(folder / "bookmarks.html", tree, BookmarkFormat::NetscapeHtml);
    // Python's own HTML parser: the folder headings and every anchor's address and text, as JSON.
    const char* script = R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(); self.items = []; self.text = None; self.headings = 0
    def handle_starttag(self, tag, attrs):
        if tag == 'a': self.href = dict(attrs)['href']; self.text = ''
        if tag == 'h3': self.headings += 1
    def handle_data(self, data):
        if self.text is not None: self.text += data
    def handle_endtag(self, tag):
        if tag == 'a': self.items.append([self.href, self.text]); self.text = None
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'headings': p.headings, 'items': p.items}))
)";
    QProcess python;
    // The script is passed with -c and the file path as its argument, which the script reads as
    // sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script),
                  QString::fromStdString((folder / "bookmarks.html").string())});
    // The parser gets up to 60,000 ms.
    ASSERT_TRUE(python.waitForFinished(60000)) << "needs /usr/bin/python3 (Debian package python3)";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QByteArray output = python.readAllStandardOutput();
    // Every anchor found is matched in order against the first folder's bookmarks, so the file's
    // links are expected to be those alone.
    const auto& bookmarks = tree.folders[0].bookmarks;
    const QJsonObject parsed = QJsonDocument::fromJson(output).object();
    // The file must hold exactly two H3 headings.
    EXPECT_EQ(parsed.value("headings").toInt(), 2);
    const QJsonArray items = parsed.value("items").toArray();
    ASSERT_EQ(static_cast<size_t>(items.size()), bookmarks.size());
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        EXPECT_EQ(items[static_cast<qsizetype>(i)].toArray()[0].toString(), bookmarks[i].address);
        // Text is compared after simplified(), since the parser hands back whitespace as it stands
        // in the file.
        EXPECT_EQ(items[static_cast<qsizetype>(i)].toArray()[1].toString().simplified(),
                  bookmarks[i].title.simplified());
    }
}

TEST(BookmarkFiles, TellsTheFormatByContentAndRefusesOtherFiles) {
    const TempDir folder;
    writeFile(folder / "a.html", kBrowserExport.toStdString());
    writeFile(folder / "b.xml", writeXbel(hostileTree()).toStdString());
    writeFile(folder / "c.txt", "just text");
    // The format is told by content, not by file name. The browser sample holds four links counted
    // across its nested folders.
    EXPECT_EQ(readBookmarkFile(folder / "a.html").bookmarkCount(), 4u);
    EXPECT_EQ(readBookmarkFile(folder / "b.xml").bookmarkCount(), 9u);
    // Plain text and a missing file both throw BookmarkFileError rather than giving an empty tree.
    EXPECT_THROW(readBookmarkFile(folder / "c.txt"), BookmarkFileError);
    EXPECT_THROW(readBookmarkFile(folder / "missing.html"), BookmarkFileError);
}

} // namespace
} // namespace cl::test
