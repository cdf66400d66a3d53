/*
 * Runs the sample-library tool to build a real collections tree, then searches it for whole words.
 * This checks that fields stored only in the enciphered header, and attachment names, can be found
 * in generated files as well as in test-made ones.
 */
#include "SearchFixture.h"

#include "search/find/SearchRun.h"
#include "search/find/SearchScope.h"

#include <QProcess>

namespace cl::test {
namespace {

// Returns every hit as "file: section", using the fixture's record key to read the enciphered
// fields.
QStringList hitsFor(const QString& root, const QString& word) {
    CardlinkerFieldReader reader(FieldCipher(testKeys().recordKey));
    QStringList hits;
    SearchHooks hooks;
    hooks.hit = [&hits](const SearchHit& hit) {
        hits.append(hit.fileName + ": " + hit.section());
        return AfterHit::Continue;
    };
    SearchSettings settings;
    settings.wholeWords = true;
    RunSearch(settings, word, SearchScope(root), reader, hooks);
    return hits;
}

TEST(SampleLibraryTest, FindsWordsInTheEncipheredHeaderAndInAttachmentNames) {
    TempDir home;
    QProcess tool;
    // The tool gets the temporary home as its only argument and may take up to two minutes.
    tool.start(SAMPLE_LIBRARY_TOOL, {QString::fromStdString(home.path().string())});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString root = QString::fromStdString((home / "Cardlinkers" / "Collections").string());

    // The site address lies in the enciphered header record only.
    EXPECT_TRUE(hitsFor(root, "SLOWRAIL-journeys").contains("Slow Rail Journeys.gif: Site www-Address"));
    EXPECT_TRUE(hitsFor(root, "timetable").contains("Slow Rail Journeys.gif: Attachments"));
    // Only the section matters here: at least one attachment hit, whichever file holds it.
    EXPECT_FALSE(hitsFor(root, "Harbour").filter(": Attachments").isEmpty());
    EXPECT_TRUE(hitsFor(root, "no-such-word-anywhere").isEmpty());
}

} // namespace
} // namespace cl::test
