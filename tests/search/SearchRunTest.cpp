/*
 * Tests the search engine without any window. RunSearch walks the folders given by SearchScope,
 * reads each file through a CardlinkerFieldReader, and reports each hit, progress and stop checks
 * through SearchHooks callbacks. It returns a SearchOutcome that SearchEndMessage turns into the
 * closing text. The fixture gathers hits as Found values with the file, section and last folder
 * name, so whole expected lists can be compared.
 */
#include "SearchFixture.h"

#include "search/find/SearchRun.h"
#include "search/find/SearchScope.h"

namespace cl::test {
namespace {

struct Found {
    QString file;
    QString section;
    QString folderName;
    bool operator==(const Found&) const = default;
};
// gtest finds this printer by argument-dependent lookup and uses it to show readable values when
// an expectation fails.
void PrintTo(const Found& f, std::ostream* os) {
    *os << f.file.toStdString() << " in " << f.section.toStdString() << " of " << f.folderName.toStdString();
}

class SearchRunTest : public ::testing::Test {
protected:
    // Hits are appended to the member list and never cleared here. A test that searches twice
    // clears found itself, unless the first search finds nothing.
    std::vector<Found> search(const QString& text, const SearchSettings& settings = {}) {
        CardlinkerFieldReader reader(FieldCipher(testKeys().recordKey));
        SearchHooks hooks;
        hooks.hit = [this](const SearchHit& hit) {
            found.push_back({hit.fileName, hit.section(), QFileInfo(hit.folder).fileName()});
            return AfterHit::Continue;
        };
        hooks.progress = [this](int percent) { percents.push_back(percent); };
        outcome = RunSearch(settings, text, SearchScope(library.root()), reader, hooks);
        return found;
    }

    Library library;
    std::vector<Found> found;
    std::vector<int> percents;
    SearchOutcome outcome;
};

TEST_F(SearchRunTest, FindsEveryFieldInTableOrderAcrossCollectionsAndSubCollections) {
    library.add("Travel", "a.gif", [](CardlinkerRecord& r) {
        r.siteName = "Holidays by the sea";
        r.description = "Cheap sea trips";
    });
    // The site address and the creator stand in the enciphered header record.
    library.add("Travel/Europe", "b.gif", [](CardlinkerRecord& r) { r.siteAddress = "http://sea.example/"; });
    library.add("art", "c.gif", [](CardlinkerRecord& r) { r.creator = "Sea Painter"; },
                {{"seascape.jpg", "x"}});
    library.add("art", "d.gif", {}, {{"notes.txt", "sea"}, {"sea.mp3", "ID3"}});

    // The expected order is by folder, art before Travel, with case ignored. Within a file, hits
    // follow the field table, Created By before Attachments. SEA matches sea, since searching
    // ignores case by default. d.gif gives one Attachments hit although two of its attachments
    // relate to the word.
    const std::vector<Found> expected{
        {"c.gif", "Created By", "art"},     {"c.gif", "Attachments", "art"},
        {"d.gif", "Attachments", "art"},    {"a.gif", "Site Name", "Travel"},
        {"a.gif", "Description", "Travel"}, {"b.gif", "Site www-Address", "Europe"}};
    EXPECT_EQ(search("SEA"), expected);
    EXPECT_EQ(outcome.hits, 6);
    EXPECT_EQ(SearchEndMessage(outcome), "Search done!");
    // One progress step per collection folder, three in all: 1/3 and 2/3 of 100 truncate to 33 and
    // 66.
    EXPECT_EQ(percents, (std::vector<int>{33, 66, 100}));
}

TEST_F(SearchRunTest, WholeWordsAndCaseNarrowTheHits) {
    library.add("c", "the.gif", [](CardlinkerRecord& r) { r.description = "the net."; });
    library.add("c", "network.gif", [](CardlinkerRecord& r) { r.description = "network"; });
    SearchSettings whole;
    whole.wholeWords = true;
    // Whole words match "net" before the full stop in "the net." but not inside "network".
    EXPECT_EQ(search("net", whole), (std::vector<Found>{{"the.gif", "Description", "c"}}));
    found.clear();
    SearchSettings cased;
    cased.caseSensitive = true;
    EXPECT_TRUE(search("Net", cased).empty());
    EXPECT_EQ(SearchEndMessage(outcome), "Sorry but no match was found!");
}

TEST_F(SearchRunTest, UncheckedAreasAndUnreadableFilesGiveNoHit) {
    library.add("c", "attached.gif", {}, {{"word.txt", "x"}});
    library.addFile("c", "broken.gif", "GIF89a word word word");
    // A small gif followed by text is not a readable record, so the attachment-like text in it
    // gives no hit. Neither the zero-filled file nor the file names themselves give a hit.
    library.addFile("c", "plain.gif", makeGif(20, 20) + "|x|x| word.txt | N |");
    library.addFile("c", "word.txt.gif", std::string(40, '\0'));
    SearchSettings noAttachments;
    noAttachments.areas[kAttachmentsArea] = false;
    EXPECT_TRUE(search("word", noAttachments).empty());
    EXPECT_EQ(search("word"), (std::vector<Found>{{"attached.gif", "Attachments", "c"}}));
}

TEST_F(SearchRunTest, AStopRequestEndsTheRunBeforeTheNextTest) {
    for (const char* name : {"1.gif", "2.gif", "3.gif"})
        library.add("c", name, [](CardlinkerRecord& r) { r.comments = "word"; });
    CardlinkerFieldReader reader(FieldCipher(testKeys().recordKey));
    int tests = 0;
    SearchHooks hooks;
    // The counter lets three checks pass and asks to stop from the fourth on. By then one hit has
    // been counted, and a run with a hit still ends with the done message.
    hooks.stopRequested = [&tests] { return ++tests > 3; };
    hooks.hit = [](const SearchHit&) { return AfterHit::Continue; };
    SearchSettings onlyComments;
    // Only a single area stays enabled, which keeps the count of stop checks small.
    onlyComments.areas.fill(false);
    onlyComments.areas[5] = true;
    const SearchOutcome o = RunSearch(onlyComments, "word", SearchScope(library.root()), reader, hooks);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.hits, 1);
    EXPECT_EQ(SearchEndMessage(o), "Search done!");
}

TEST_F(SearchRunTest, AHitCanStopTheRun) {
    // Both fields match, but the handler answers Stop, so only one hit is counted.
    library.add("c", "1.gif", [](CardlinkerRecord& r) { r.siteName = r.description = "word"; });
    CardlinkerFieldReader reader(FieldCipher(testKeys().recordKey));
    SearchHooks hooks;
    hooks.hit = [](const SearchHit&) { return AfterHit::Stop; };
    const SearchOutcome o = RunSearch({}, "word", SearchScope(library.root()), reader, hooks);
    EXPECT_EQ(o.hits, 1);
    EXPECT_TRUE(o.stopped);
}

TEST_F(SearchRunTest, TheScopeListsCollectionsByNameEachFollowedByItsSubCollections) {
    for (const char* f : {"beta/zeta", "beta/Alpha", "Alpha", "gamma"})
        library.folder(QString::fromLatin1(f));
    library.addFile("", "stray.gif", "x");
    const QString r = library.root() + QLatin1Char('/');
    EXPECT_EQ(SearchScope(library.root()),
              (QStringList{r + "Alpha", r + "beta", r + "beta/Alpha", r + "beta/zeta", r + "gamma"}));
    // The trailing slash is dropped, and the chosen folder brings its sub-folders along.
    EXPECT_EQ(ChosenScope({r + "beta/"}), (QStringList{r + "beta", r + "beta/Alpha", r + "beta/zeta"}));
    EXPECT_TRUE(SearchScope(r + "missing").isEmpty());
}

TEST(SearchSettingsTest, KeepsEveryChoiceAndHostileTextInSearchIni) {
    TempDir dir;
    const auto ini = dir / "Search.ini";
    // Loading a file that does not exist gives the defaults.
    const SearchSettings defaults = SearchSettings::load(ini);
    EXPECT_TRUE(defaults.anyArea());
    EXPECT_FALSE(defaults.caseSensitive);
    EXPECT_TRUE(defaults.lastSearchString.isEmpty());

    SearchSettings s;
    s.areas[3] = false;
    s.caseSensitive = true;
    s.wholeWords = true;
    s.showAllResults = true;
    // Brackets, pipes, a non-ASCII character and a 10000-character run must survive a save and
    // load unchanged.
    s.lastSearchString = QString::fromUtf8("|x|x| ] [a] \xD0\x96 |z|z|") + QString(10000, QLatin1Char('q'));
    ASSERT_TRUE(s.save(ini));
    const SearchSettings back = SearchSettings::load(ini);
    EXPECT_EQ(back.areas, s.areas);
    EXPECT_EQ(back.lastSearchString, s.lastSearchString);
    EXPECT_TRUE(back.caseSensitive && back.wholeWords && back.showAllResults);
    // Each area is stored as Yes or No under its own key.
    EXPECT_NE(readFile(ini).find("addressSearch=No"), std::string::npos);

    s.lastSearchString = QStringLiteral("two\nlines");
    ASSERT_TRUE(s.save(ini));
    // A line break in the search text comes back as a single space.
    EXPECT_EQ(SearchSettings::load(ini).lastSearchString, QStringLiteral("two lines"));
}

} // namespace
} // namespace cl::test
