/*
 * Tests the search window session end to end. A heap-made SearchSession owns the SearchWindow,
 * runs the search, shows a modal ResultDialog per hit or a ResultsWindow list, and deletes itself
 * once closed; tests watch that through a QPointer. CancellingReader wraps the real reader so a
 * test can count reads and press Cancel in the progress window partway through. whenModal
 * registers a handler that acts on the next dialog of a type as soon as it shows, so it must be
 * set up before the click that opens it. The fixture seeds Search.ini and three files in two
 * collections.
 */
#include "SearchFixture.h"

#include "core/dialogs/ProgressWindow.h"
#include "core/state/AppState.h"
#include "search/find/ResultsWindow.h"
#include "search/find/SearchScope.h"
#include "search/find/SearchSession.h"
#include "search/find/SearchWindow.h"

#include <QTest>

namespace cl::test {
namespace {

// Counts the files read and can press the progress window's Cancel after a given number.
class CancellingReader final : public SearchFieldReader {
public:
    CancellingReader() : real_(FieldCipher(testKeys().recordKey)) {}
    SearchFields read(const QString& path, bool withAttachments) override {
        ++reads;
        // reads is 1 on the first call, so the default of -1 never matches and nothing is
        // cancelled.
        if (reads == cancelAfter) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TshowProgressForm*>(w); progress && progress->isVisible())
                    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        }
        return real_.read(path, withAttachments);
    }
    int reads = 0;
    int cancelAfter = -1;

private:
    CardlinkerFieldReader real_;
};

// The session frees itself from the event loop once its window has closed.
bool gone(const QPointer<SearchSession>& session) {
    // Polls for up to about one second, in 200 waits of 5 ms, so the event loop can delete the
    // session.
    for (int i = 0; i < 200 && session; ++i)
        QTest::qWait(5);
    return session.isNull();
}

// A click on a check box's own box, wherever its row ends.
void clickBox(QCheckBox* box) {
    // Six pixels from the left edge lands on the box itself rather than on the label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This file holds "Net" in its site name and "net." in its description, so it gives two
        // hits. network.gif matches only inside a word, and mail.gif matches through its email.
        library.add("Alpha", "both.gif", [](CardlinkerRecord& r) {
            r.siteName = "Net news";
            r.description = "all of the net.";
        });
        library.add("Alpha", "network.gif", [](CardlinkerRecord& r) { r.description = "network"; });
        library.add("Beta", "mail.gif", [](CardlinkerRecord& r) { r.emailAddress = "net@example.org"; });
        // Seeds the last search text that the window must show when it opens.
        writeFile(settings / "Search.ini", "[Settings]\nlastSearchString=old text\n");
    }

    SearchSession* start() {
        SearchActions actions;
        actions.showInBrowser = [this](const QString& path) { shown.append(path); };
        actions.openCollection = [this](const QString& folder, const QString& file) {
            opened.append(QFileInfo(folder).fileName() + "/" + file);
        };
        actions.showInformation = [this](const QString& path) { informed.append(path); };
        actions.enablePreviews = [this](bool on) { previewStates.append(on); };
        auto* session =
            new SearchSession({settings.path(), SearchScope(library.root()), reader, dialogs, actions});
        session->show();
        return session;
    }

    // Types the text and presses Enter, which is the "Find" button's.
    static void find(SearchSession* session, const QString& text) {
        QLineEdit* box = session->window()->textBox();
        // Cleared first so the typed text does not join the text loaded from Search.ini.
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Answers `count` result dialogs, recording each one's section and file, with `button`.
    void answerResults(int count, const QString& button) {
        whenModal<ResultDialog>([this, count, button](ResultDialog* dialog) {
            sections.append(dialog->fileLabel()->text() + ": " + dialog->sectionLabel()->text());
            // The handler for the next dialog is set up before this click, because the click may
            // open the next result dialog at once and it would otherwise be missed.
            if (count > 1) answerResults(count - 1, button);
            QTest::mouseClick(dialog->button(button), Qt::LeftButton);
        });
    }

    Library library;
    TempDir settings;
    RecordedDialogs dialogs;
    CancellingReader reader;
    QStringList shown, opened, informed, sections;
    QList<bool> previewStates;
};

TEST_F(SearchWindowTest, OpensOnTheFirstPageWithTheLastTextAndRefusesAnEmptyOne) {
    QPointer<SearchSession> session = start();
    SearchWindow* window = session->window();
    EXPECT_EQ(window->pages()->currentIndex(), 0);
    EXPECT_EQ(window->textBox()->text(), "old text");
    window->textBox()->clear();
    QTest::mouseClick(window->findButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{kNothingToFind});
    EXPECT_TRUE(window->isVisible());
    // The refused search reads no file.
    EXPECT_EQ(reader.reads, 0);
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(gone(session));
}

TEST_F(SearchWindowTest, UncheckingTheLastAreaChecksItAgain) {
    QPointer<SearchSession> session = start();
    SearchWindow* window = session->window();
    for (int i = 0; i < kSearchAreaCount; ++i)
        clickBox(window->areaBox(i));
    EXPECT_EQ(dialogs.texts, QStringList{kOneAreaNeeded});
    EXPECT_TRUE(window->areaBox(kSearchAreaCount - 1)->isChecked());
    for (int i = 0; i < kSearchAreaCount - 1; ++i)
        EXPECT_FALSE(window->areaBox(i)->isChecked());
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    // Closing the window saves the area choices as Yes or No.
    const std::string ini = readFile(settings / "Search.ini");
    EXPECT_NE(ini.find("siteNameSearch=No"), std::string::npos);
    EXPECT_NE(ini.find("attachmentsSearch=Yes"), std::string::npos);
}

TEST_F(SearchWindowTest, EveryHitPassedWithFindNextEndsWithSearchDone) {
    QPointer<SearchSession> session = start();
    session->window()->pages()->setCurrentIndex(1);
    clickBox(session->window()->wholeWordsBox());
    answerResults(3, "Find Next");
    find(session, "NET");
    // With whole words, network.gif is skipped, leaving three hits. Find Next on the last one ends
    // the run with the done message and closes the session.
    EXPECT_EQ(sections,
              (QStringList{"both.gif: Site Name", "both.gif: Description", "mail.gif: Site E-mail Address"}));
    EXPECT_EQ(dialogs.texts, QStringList{"Search done!"});
    EXPECT_EQ(previewStates, (QList<bool>{true, true, true}));
    EXPECT_TRUE(gone(session));
    const std::string ini = readFile(settings / "Search.ini");
    EXPECT_NE(ini.find("lastSearchString=NET"), std::string::npos);
    EXPECT_NE(ini.find("wholeWordSearch=Yes"), std::string::npos);
}

TEST_F(SearchWindowTest, TheResultDialogOpensTheCollectionAndInformationThenShowsInTheBrowser) {
    QPointer<SearchSession> session = start();
    whenModal<ResultDialog>([](ResultDialog* dialog) {
        QTest::mouseClick(dialog->button("Open Collection"), Qt::LeftButton);
        QTest::mouseClick(dialog->button("Open Information Central"), Qt::LeftButton);
        // Opening the collection or the information view leaves the dialog open. View In Browser
        // then ends the run after the first hit.
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->button("View In Browser"), Qt::LeftButton);
    });
    find(session, "net");
    const QString both = library.root() + "/Alpha/both.gif";
    EXPECT_EQ(opened, QStringList{"Alpha/both.gif"});
    EXPECT_EQ(informed, QStringList{both});
    EXPECT_EQ(shown, QStringList{both});
    // Previews are turned off while the dialog is up and turned on again afterwards.
    EXPECT_EQ(previewStates, (QList<bool>{false, true}));
    EXPECT_EQ(reader.reads, 1); // the run stopped at the first hit
    EXPECT_EQ(dialogs.texts, QStringList{"Search done!"});
    EXPECT_TRUE(gone(session));
}

TEST_F(SearchWindowTest, NewSearchStopsTheRunAndShowsTheWindowAgain) {
    QPointer<SearchSession> session = start();
    answerResults(1, "New Search");
    find(session, "net");
    // New Search stops the run but keeps the session and its window, back on the first page.
    ASSERT_FALSE(session.isNull());
    EXPECT_TRUE(session->window()->isVisible());
    EXPECT_EQ(session->window()->pages()->currentIndex(), 0);
    EXPECT_EQ(reader.reads, 1);
    answerResults(1, "Done!");
    find(session, "network");
    // Done! on the second search's only hit closes the session.
    EXPECT_EQ(sections, (QStringList{"both.gif: Site Name", "network.gif: Description"}));
    EXPECT_TRUE(gone(session));
}

TEST_F(SearchWindowTest, CancelInTheProgressWindowStopsTheRunAndStillTells) {
    for (int i = 0; i < 6; ++i)
        library.add("Gamma", QString("filler%1.gif").arg(i));
    // Six filler files make a long enough run. Cancel is pressed during the second read, so
    // exactly two files are read.
    reader.cancelAfter = 2;
    QPointer<SearchSession> session = start();
    find(session, "nowhere");
    EXPECT_EQ(reader.reads, 2);
    EXPECT_EQ(dialogs.texts, QStringList{"Sorry but no match was found!"});
    // The run still reports that nothing was found, and the global abort flag is left clear for
    // later runs.
    EXPECT_FALSE(appState().flags.abortRequest);
}

TEST_F(SearchWindowTest, ShowAllResultsListsEveryHitAndADoubleClickShowsIt) {
    QPointer<SearchSession> session = start();
    session->window()->pages()->setCurrentIndex(1);
    clickBox(session->window()->showAllBox());
    // Without whole words, the list holds four rows: both.gif twice, then network.gif and
    // mail.gif.
    find(session, "net");
    EXPECT_EQ(dialogs.texts, QStringList{"Search done!"});
    // The results window may outlive the session, so it is also looked up among the top-level
    // widgets.
    QPointer<ResultsWindow> results = session ? session->resultsWindow() : nullptr;
    if (!results)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<ResultsWindow*>(w)) results = r;
    ASSERT_TRUE(results);
    QTreeWidget* list = results->list();
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->topLevelItem(2)->text(0), "network.gif");
    EXPECT_EQ(list->topLevelItem(3)->text(1), "Site E-mail Address");
    const QRect row = list->visualItemRect(list->topLevelItem(3));
    // A single click selects the row first, and the double click then shows that file in the
    // browser.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(shown, QStringList{library.root() + "/Beta/mail.gif"});
    results->close();
}

} // namespace
} // namespace cl::test
