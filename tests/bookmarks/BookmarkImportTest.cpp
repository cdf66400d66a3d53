// Importing bookmarks into collections of real cardlinkers, and exporting them back.

#include "bookmarks/BookmarkImport.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/ImportedBanner.h"
#include "bookmarks/NetscapeBookmarks.h"
#include "core/Settings.h"
#include "document/CardlinkerDocument.h"
#include "document/DateTimeText.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <set>

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// Lists only the direct entries of folder, not recursing, as bare names in a set, so tests can
// compare a whole folder's contents regardless of listing order.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each test gets a fresh temporary collections root, a cipher keyed with the test record key and
// default settings; recordOf reads a saved file back through that same cipher, so whatever import
// writes can be decrypted in the checks.
class BookmarkImportTest : public testing::Test {
protected:
    CardlinkerRecord recordOf(const fs::path& file) const { return ReadCardlinker(file, cipher).record; }

    // Builds a new importer on every call over the same root, so a second call sees the files the
    // first one left. Banners come from ImportedBannerGif with the fixture's settings, and an
    // empty progress function is passed on unchanged.
    ImportCounts import(const BookmarkFolder& root,
                        const std::function<bool(size_t, size_t)>& progress = {}) {
        BookmarkImporter importer(collections.path(), cipher,
                                  [this](const QString& title, const QString& host, const QImage& icon) {
                                      return ImportedBannerGif(title, host, icon, settings);
                                  });
        return importer.run(root, progress);
    }

    TempDir collections;
    FieldCipher cipher{testKeys().recordKey};
    Settings settings;
};

// A zero time leaves added at its default, so callers may omit the date.
Bookmark bookmark(const QString& title, const QString& address, qint64 added = 0) {
    Bookmark item;
    item.title = title;
    item.address = address;
    if (added) item.added = added;
    return item;
}

TEST_F(BookmarkImportTest, FoldersBecomeCollectionsAndBookmarksCardlinkers) {
    BookmarkFolder root;
    // A bookmark outside any folder lands in the collection named Imported Bookmarks, as the
    // listing checked below shows.
    root.bookmarks.push_back(bookmark("Loose", "http://loose.example/"));
    BookmarkFolder news{
        "News: daily/weekly", {}, {bookmark("Paper", "https://www.paper.example/front", 1600000000)}, {}};
    BookmarkFolder sport{"Sport", {}, {bookmark("Ball", "http://ball.example/")}, {}};
    BookmarkFolder deeper{"Deeper", {}, {bookmark("Deep", "http://deep.example/")}, {}};
    sport.folders.push_back(deeper);
    news.folders.push_back(sport);
    root.folders.push_back(news);

    // Three collections are made: Imported Bookmarks, News_ daily_weekly and Sport inside it.
    // Deeper gets no folder of its own, because its bookmark goes into Sport.
    const ImportCounts counts = import(root);
    EXPECT_EQ(counts.imported, 4u);
    EXPECT_EQ(counts.collectionsMade, 3u);
    // The colon and the slash in the folder title each become an underscore, so "News:
    // daily/weekly" is stored as "News_ daily_weekly".
    EXPECT_EQ(namesIn(collections.path()),
              (std::set<std::string>{"Imported Bookmarks", "News_ daily_weekly"}));
    const fs::path news_ = collections / "News_ daily_weekly";
    EXPECT_EQ(namesIn(news_), (std::set<std::string>{"Paper.gif", "Sport"}));
    // The third level joins the sub-collection: collections nest only once.
    EXPECT_EQ(namesIn(news_ / "Sport"), (std::set<std::string>{"Ball.gif", "Deep.gif"}));

    const CardlinkerRead paper = ReadCardlinker(news_ / "Paper.gif", cipher);
    EXPECT_EQ(paper.status, CardlinkerStatus::Cardlinker);
    EXPECT_EQ(paper.record.siteName, "Paper");
    EXPECT_EQ(paper.record.siteAddress, "https://www.paper.example/front");
    // The record's creation text is the bookmark's added time of 1600000000 seconds, formatted
    // through dateTimeText.
    EXPECT_EQ(paper.record.created, dateTimeText(1600000000));
    const QImage banner(QString::fromStdString((news_ / "Paper.gif").string()));
    EXPECT_EQ(banner.size(), QSize(468, 60));
}

TEST_F(BookmarkImportTest, SkipsScriptsAndDuplicatesAndNeverOverwrites) {
    BookmarkFolder folder{"Mixed", {}, {}, {}};
    folder.bookmarks = {bookmark("Home", "http://a.example/"),
                        bookmark("Home", "http://b.example/"),
                        bookmark("Again", "http://a.example/"),
                        bookmark("Script", "JavaScript:alert(1)"),
                        bookmark("Data", "data:text/html,<b>x</b>"),
                        bookmark("", "http://untitled.example/path"),
                        bookmark("None", "")};
    BookmarkFolder root;
    root.folders.push_back(folder);
    // Already there: a cardlinker named like the first bookmark, with another address.
    fs::create_directories(collections / "Mixed");
    // Imports a one-bookmark tree first, so Mixed/Home.gif already exists with a different
    // address. Its bytes are kept to show that the second import leaves that file alone.
    BookmarkFolder earlier{"Mixed", {}, {bookmark("Home", "http://earlier.example/")}, {}};
    import({{}, {}, {}, { earlier }});
    const std::string before = readFile(collections / "Mixed" / "Home.gif");

    const ImportCounts counts = import(root);
    EXPECT_EQ(counts.imported, 4u);
    EXPECT_EQ(counts.duplicates, 1u);
    EXPECT_EQ(counts.scripts, 1u);
    EXPECT_EQ(counts.withoutAddress, 1u);
    EXPECT_EQ(readFile(collections / "Mixed" / "Home.gif"), before);
    // The existing Home.gif pushes the two new Home bookmarks to "Home (2)" and "Home (3)". The
    // bookmark with an empty title is named after its host, untitled.example.
    EXPECT_EQ(namesIn(collections / "Mixed"),
              (std::set<std::string>{"Home.gif", "Home (2).gif", "Home (3).gif", "Data.gif",
                                     "untitled.example.gif"}));
    // A data: address is imported unchanged. Only the mixed-case JavaScript: address is counted as
    // a script, so that check ignores letter case.
    EXPECT_EQ(recordOf(collections / "Mixed" / "Data.gif").siteAddress, "data:text/html,<b>x</b>");

    // The same file again: every address is there already.
    const ImportCounts again = import(root);
    EXPECT_EQ(again.imported, 0u);
    // On the second run the five addresses saved so far (a, b, a again, data and untitled) all
    // count as duplicates. The script and the empty address are counted apart, as before.
    EXPECT_EQ(again.duplicates, 5u);
}

TEST_F(BookmarkImportTest, AFileThatAppearsWhileImportingIsNeverReplacedAndNothingIsLeftBehind) {
    // More bookmarks than are written in one go, so that names are given in several turns.
    BookmarkFolder folder{"Busy", {}, {}, {}};
    for (int i = 0; i < 150; ++i)
        folder.bookmarks.push_back(
            bookmark(QStringLiteral("Site %1").arg(i), QStringLiteral("http://s%1.example/").arg(i)));
    BookmarkFolder root;
    root.folders.push_back(folder);
    // Another program saves "Site 7.gif" while the import draws that very banner.
    BookmarkImporter importer(collections.path(), cipher,
                              [this](const QString& title, const QString& host, const QImage& icon) {
                                  if (title == "Site 7")
                                      writeFile(collections / "Busy" / "Site 7.gif", "theirs");
                                  return ImportedBannerGif(title, host, icon, settings);
                              });
    const ImportCounts counts = importer.run(root);
    // The clash makes Site 7 fail instead of taking another name. The 149 saved files plus the
    // foreign one give the 150 names checked below.
    EXPECT_EQ(counts.imported, 149u);
    EXPECT_EQ(counts.failed, 1u);
    EXPECT_EQ(readFile(collections / "Busy" / "Site 7.gif"), "theirs");
    const std::set<std::string> names = namesIn(collections / "Busy");
    EXPECT_EQ(names.size(), 150u); // no hidden file of an unfinished save
    // Each saved file must hold its own bookmark's address, which shows that the failure did not
    // shift names onto other bookmarks.
    for (int i = 0; i < 150; ++i) {
        if (i == 7) continue;
        const fs::path file = collections / "Busy" / ("Site " + std::to_string(i) + ".gif");
        EXPECT_EQ(recordOf(file).siteAddress, "http://s" + std::to_string(i) + ".example/") << i;
    }
}

TEST_F(BookmarkImportTest, HostileTitlesBecomeSafeNamesAndStayWholeInTheRecord) {
    const QString titles[] = {"|x|x|",
                              "../../etc/passwd",
                              "..",
                              "a\nb",
                              QString(10000, QLatin1Char('t')),
                              QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")};
    // The leading "../" in the folder title does not leave the root: the folder is stored as
    // "_outside", the only entry there.
    BookmarkFolder folder{"../outside", {}, {}, {}};
    int n = 0;
    for (const QString& title : titles)
        folder.bookmarks.push_back(bookmark(title, QStringLiteral("http://h%1.example/").arg(n++)));
    const ImportCounts counts = import({{}, {}, {}, {folder}});
    // Every title is imported, including "..", one with a newline and one of 10000 characters.
    EXPECT_EQ(counts.imported, std::size(titles));
    ASSERT_EQ(namesIn(collections.path()), std::set<std::string>{"_outside"});
    std::set<std::string> siteNames;
    for (const auto& entry : fs::directory_iterator(collections / "_outside")) {
        const std::string name = entry.path().filename().string();
        // No file name may contain a path separator, any of the other listed characters or a
        // newline.
        EXPECT_EQ(name.find_first_of("\\/:*?<>|%;\n"), std::string::npos) << name;
        // The name's byte length must stay within 124 × 4 = 496, so the 10000-character title is
        // cut short in the file name.
        EXPECT_LE(name.size(), 124u * 4);
        siteNames.insert(recordOf(entry.path()).siteName);
    }
    // The record keeps the titles whole, even where the file name had to be changed or cut.
    EXPECT_TRUE(siteNames.count("|x|x|"));
    EXPECT_TRUE(siteNames.count(std::string(10000, 't')));
}

TEST_F(BookmarkImportTest, StopsWhenCancelledKeepingWhatIsDone) {
    BookmarkFolder folder{"Many", {}, {}, {}};
    for (int i = 0; i < 10; ++i)
        folder.bookmarks.push_back(bookmark("Site", QStringLiteral("http://s%1.example/").arg(i)));
    size_t calls = 0;
    // Progress is called after each save with done = 1, 2, 3. It returns false at 3, which stops
    // the run after three calls, with three files left and cancelled set.
    const ImportCounts counts = import({{}, {}, {}, {folder}}, [&](size_t done, size_t total) {
        EXPECT_EQ(total, 10u);
        ++calls;
        return done < 3;
    });
    EXPECT_TRUE(counts.cancelled);
    EXPECT_EQ(counts.imported, 3u);
    EXPECT_EQ(calls, 3u);
    EXPECT_EQ(namesIn(collections / "Many").size(), 3u);
}

TEST_F(BookmarkImportTest, ExportedCollectionsImportAgainAlike) {
    BookmarkFolder root;
    // Shops holds Books, and its sub-folder Food holds Bread, whose address contains & and ? to
    // test escaping.
    root.folders.push_back({"Shops", {}, {bookmark("Books", "http://books.example/", 1500000000)}, {}});
    root.folders[0].folders.push_back(
        {"Food", {}, {bookmark("Bread", "https://bread.example/a?b=1&c=2", 1500000500)}, {}});
    import(root);
    // Not a web site: left out of the export.
    auto mail = CardlinkerDocument::fromGifData(makeGif(468, 60));
    mail->record.siteAddress = "mailto:someone@example.org";
    mail->record.kind = "1";
    SaveOptions options;
    options.isNew = true;
    ASSERT_EQ(SaveCardlinkerFile(*mail, {}, collections / "Shops" / "Mail.gif", options, cipher),
              SaveStatus::Saved);

    ExportCounts counts;
    // Walks the collections root, reading every file through the cipher, and fills counts as it
    // builds the bookmark tree.
    const BookmarkFolder exported = collectBookmarks(collections.path(), cipher, counts);
    EXPECT_EQ(counts.exported, 2u);
    EXPECT_EQ(counts.withoutWebAddress, 1u);
    // Writing the tree as bookmark HTML and parsing it back checks the writer and the reader as
    // well as the collecting step.
    const BookmarkFolder read = parseNetscapeBookmarks(writeNetscapeBookmarks(exported));
    ASSERT_EQ(read.folders.size(), 1u);
    EXPECT_EQ(read.folders[0].title, "Shops");
    // Shops keeps only Books: Mail.gif was counted under withoutWebAddress and left out of the
    // export.
    ASSERT_EQ(read.folders[0].bookmarks.size(), 1u);
    EXPECT_EQ(read.folders[0].bookmarks[0].address, "http://books.example/");
    // The added time comes back as the same number of seconds that was imported.
    EXPECT_EQ(read.folders[0].bookmarks[0].added, 1500000000);
    ASSERT_EQ(read.folders[0].folders.size(), 1u);
    EXPECT_EQ(read.folders[0].folders[0].bookmarks[0].title, "Bread");
    // The & in the query survives escaping and unescaping unchanged.
    EXPECT_EQ(read.folders[0].folders[0].bookmarks[0].address, "https://bread.example/a?b=1&c=2");
}

TEST(BookmarkTool, ImportsAndExportsFromTheCommandLine) {
    const TempDir folder;
    fs::create_directories(folder / "Collections");
    // The input holds one folder, Tools, with one web link and one javascript: link, so the import
    // should save one file and count one script.
    writeFile(folder / "in.html",
              "<DL><DT><H3>Tools</H3><DL><DT><A HREF=\"http://tool.example/\" ADD_DATE=\"1600000000\">"
              "Tool</A><DT><A HREF=\"javascript:x()\">x</A></DL></DL>");
    // Starts the tool at CARDLINKER_TOOL, waits up to 120000 ms, and returns its exit code,
    // standard output and standard error as a tuple.
    const auto run = [](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral(CARDLINKER_TOOL), arguments);
        process.waitForFinished(120000);
        return std::make_tuple(process.exitCode(), process.readAllStandardOutput().toStdString(),
                               process.readAllStandardError().toStdString());
    };
    const QString collections = QString::fromStdString((folder / "Collections").string());
    auto [code, out, err] =
        run({"import-bookmarks", QString::fromStdString((folder / "in.html").string()), collections});
    ASSERT_EQ(code, 0) << err;
    EXPECT_NE(out.find("1 bookmark imported"), std::string::npos) << out;
    EXPECT_NE(out.find("1 collection made; 0 duplicates, 1 javascript: address and"), std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(folder / "Collections" / "Tools" / "Tool.gif"));

    // The --xbel flag chooses the XBEL output format; the check then looks for the link with its
    // ADD_DATE written as a UTC date-time text.
    std::tie(code, out, err) = run(
        {"export-bookmarks", collections, QString::fromStdString((folder / "out.xbel").string()), "--xbel"});
    ASSERT_EQ(code, 0) << err;
    const std::string xbel = readFile(folder / "out.xbel");
    EXPECT_NE(xbel.find("<bookmark href=\"http://tool.example/\" added=\"2020-09-13T12:26:40Z\">"),
              std::string::npos)
        << xbel;

    std::tie(code, out, err) =
        run({"import-bookmarks", QString::fromStdString((folder / "none.html").string()), collections});
    // An input path that does not exist gives exit code 2 and "no such file" on standard error.
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("no such file"), std::string::npos) << err;
    std::tie(code, out, err) = run({"export-bookmarks", collections});
    // Export with no output path given ends with exit code 1.
    EXPECT_EQ(code, 1);
}

} // namespace
} // namespace cl::test
