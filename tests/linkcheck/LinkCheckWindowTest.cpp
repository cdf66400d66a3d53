// The link check window driven with events, against the test server and real cardlinkers.

#include "LinkServer.h"

#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "linkcheck/window/LinkCheckWindow.h"
#include "support/TestFiles.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace cl::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs LinkCheckWindow on a temporary folder of four cardlinkers whose addresses point at the
// LinkServer paths /ok, /moved, /missing and /rate-limited. The tests then drive the result table,
// its buttons and its keys with QTest events. ScriptedDialogs answers the window's questions from
// a queue and records each question, so a test decides every yes or no and can count what was
// asked. makeWindow records "show" requests in a list and makes "delete" remove the file.
// checkAndWait blocks until checkFinished, and clickRow finds a row by site name in the table's
// current sort order.
class ScriptedDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        questions.push_back(text);
        // With no queued answer, or one that is not among the offered buttons, it returns an empty
        // string and keeps the queue as it is, so an unexpected question never uses up the answer
        // meant for a later one.
        if (answers.empty() || !buttons.contains(answers.front())) return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<QString> answers;
    QStringList questions;
};

std::string siteAddressOf(const fs::path& file) {
    // Reads the saved file back with the test record key, so a test sees what an update wrote to
    // disk rather than what the table holds.
    return ReadCardlinker(file, FieldCipher(testKeys().recordKey)).record.siteAddress;
}

class LinkCheckWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error, "");
        writeCardlinker(folder / "Alive.gif", "Alive", server.url("/ok"));
        // Moved.gif sits in a subfolder, so the check must walk below the top folder to find all
        // four files.
        writeCardlinker(folder / "Old" / "Moved.gif", "Moved", server.url("/moved"));
        writeCardlinker(folder / "Dead.gif", "Dead", server.url("/missing"));
        writeCardlinker(folder / "Shy.gif", "Shy", server.url("/rate-limited"));
    }

    std::unique_ptr<LinkCheckWindow> makeWindow() {
        LinkActions::Services services;
        services.showCardlinker = [this](const QString& path) {
            shown << path;
            return true;
        };
        // Deleting really removes the file, which is how the delete test tells a refused delete
        // from a done one.
        services.deleteCardlinker = [](const QString& path) { return fs::remove(path.toStdString()); };
        services.recordKey = testKeys().recordKey;
        LinkCheckOptions options;
        // A 2 s timeout keeps a slow answer from holding up the whole check.
        options.timeout = 2s;
        auto window = std::make_unique<LinkCheckWindow>(services, dialogs, options);
        window->show();
        return window;
    }

    void checkAndWait(LinkCheckWindow& window) {
        QSignalSpy finished(&window, &LinkCheckWindow::checkFinished);
        window.check(folder.path(), QStringLiteral("the test folder"));
        ASSERT_TRUE(finished.wait(60000));
    }

    // Clicks the row of the site in the table as it is sorted now.
    void clickRow(LinkCheckWindow& window, const QString& site) {
        // Uses the table's own model, which reflects the current sort, so row numbers match what
        // is on screen.
        QAbstractItemModel* shownModel = window.table()->model();
        for (int row = 0; row < shownModel->rowCount(); ++row) {
            const QModelIndex index = shownModel->index(row, LinkCheckModel::SiteColumn);
            if (index.data().toString() != site) continue;
            // Scrolls first so that visualRect lies inside the viewport; a row off screen would
            // take the click outside it.
            window.table()->scrollTo(index);
            QTest::mouseClick(window.table()->viewport(), Qt::LeftButton, {},
                              window.table()->visualRect(index).center());
            return;
        }
        ADD_FAILURE() << "no row for " << site.toStdString();
    }

    LinkServer server;
    TempDir folder;
    ScriptedDialogs dialogs;
    QStringList shown;
};

TEST_F(LinkCheckWindowTest, ShowsAVerdictPerCardlinkerWithTheDeadFirst) {
    auto window = makeWindow();
    checkAndWait(*window);
    QAbstractItemModel* shownModel = window->table()->model();
    ASSERT_EQ(shownModel->rowCount(), 4);
    // The default order puts gone first, then moved, unknown and ok, which is the reverse of their
    // order by site name.
    const QStringList order{"gone", "moved", "unknown", "ok"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(shownModel->index(row, LinkCheckModel::VerdictColumn).data().toString(), order[row]);
    EXPECT_TRUE(window->statusLine()->text().contains("1 ok, 1 moved, 1 gone, 1 unknown"))
        << window->statusLine()->text().toStdString();
    // The cancel button is hidden once the check has finished.
    EXPECT_FALSE(window->cancelButton()->isVisible());

    // A click on a header sorts by that column.
    const QHeaderView* header = window->table()->horizontalHeader();
    // A click 5 pixels into the site column's header section sorts by site name, after which
    // "Alive" heads the table.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(LinkCheckModel::SiteColumn) + 5, header->height() / 2));
    EXPECT_EQ(shownModel->index(0, LinkCheckModel::SiteColumn).data().toString(), "Alive");
}

TEST_F(LinkCheckWindowTest, ButtonsFollowTheVerdictAndAskFirst) {
    auto window = makeWindow();
    checkAndWait(*window);

    // Shy ends unknown, so only Show is enabled, and the Delete key must ask nothing because
    // delete is disabled.
    clickRow(*window, "Shy");
    EXPECT_TRUE(window->showButton()->isEnabled());
    EXPECT_FALSE(window->updateButton()->isEnabled());
    EXPECT_FALSE(window->deleteButton()->isEnabled());
    QTest::keyClick(window->table(), Qt::Key_Delete);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    QTest::keyClick(window->table(), Qt::Key_Return);
    // Return shows the selected cardlinker through the showCardlinker service, passing the file's
    // full path.
    EXPECT_EQ(shown, QStringList{QString::fromStdString((folder / "Shy.gif").string())});

    clickRow(*window, "Moved");
    ASSERT_TRUE(window->updateButton()->isEnabled());
    EXPECT_FALSE(window->deleteButton()->isEnabled());
    // A No leaves the file as it is; the Yes that follows writes the redirect target /ok, and the
    // question names that address.
    dialogs.answers = {answer::No};
    QTest::mouseClick(window->updateButton(), Qt::LeftButton);
    EXPECT_EQ(siteAddressOf(folder / "Old" / "Moved.gif"), server.url("/moved"));
    dialogs.answers = {answer::Yes};
    QTest::mouseClick(window->updateButton(), Qt::LeftButton);
    EXPECT_EQ(siteAddressOf(folder / "Old" / "Moved.gif"), server.url("/ok"));
    EXPECT_TRUE(dialogs.questions.back().contains(QString::fromStdString(server.url("/ok"))));
    // Once the row has been updated, it offers no further update.
    EXPECT_FALSE(window->updateButton()->isEnabled());

    clickRow(*window, "Dead");
    ASSERT_TRUE(window->deleteButton()->isEnabled());
    dialogs.answers = {answer::No};
    QTest::keyClick(window->table(), Qt::Key_Delete);
    EXPECT_TRUE(fs::exists(folder / "Dead.gif"));
    dialogs.answers = {answer::Yes};
    QTest::keyClick(window->table(), Qt::Key_Delete);
    EXPECT_FALSE(fs::exists(folder / "Dead.gif"));
    // A confirmed delete also removes the row, leaving 3 of the 4.
    EXPECT_EQ(window->table()->model()->rowCount(), 3);
    // Four questions in all: two for the update and two for the delete, and none for Shy.
    EXPECT_EQ(dialogs.questions.size(), 4);
}

TEST_F(LinkCheckWindowTest, AnAddressChangedSinceTheCheckIsLeftAlone) {
    auto window = makeWindow();
    checkAndWait(*window);
    // Rewrites the file after the check, so the address on disk no longer matches the one that was
    // checked.
    writeCardlinker(folder / "Old" / "Moved.gif", "Moved", "http://example.org/edited");
    clickRow(*window, "Moved");
    // Yes answers the update question, and OK answers the notice that follows it.
    dialogs.answers = {answer::Yes, answer::OK};
    QTest::mouseClick(window->updateButton(), Qt::LeftButton);
    EXPECT_EQ(siteAddressOf(folder / "Old" / "Moved.gif"), "http://example.org/edited");
    EXPECT_TRUE(dialogs.questions.back().contains("has changed")) << dialogs.questions.back().toStdString();
}

TEST_F(LinkCheckWindowTest, CancelStopsTheCheck) {
    // Twelve stalled addresses plus the four from SetUp make 16 rows if the check ran to the end,
    // which is the bound tested below.
    for (int i = 0; i < 12; ++i)
        writeCardlinker(folder / ("Stalled " + std::to_string(i) + ".gif"), "Stalled",
                        server.url("/stall?n=" + std::to_string(i)));
    LinkActions::Services services;
    services.recordKey = testKeys().recordKey;
    LinkCheckWindow window(services, dialogs, {});
    window.show();
    QSignalSpy finished(&window, &LinkCheckWindow::checkFinished);
    window.check(folder.path(), QStringLiteral("the test folder"));
    // Waits for at least 3 rows so that the cancel comes in the middle of a running check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.model().rowCount() >= 3; }, 30000));
    ASSERT_TRUE(window.cancelButton()->isVisible());
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(window.statusLine()->text().startsWith("Check cancelled."))
        << window.statusLine()->text().toStdString();
    // Fewer than 16 rows shows that not every cardlinker was checked.
    EXPECT_LT(window.model().rowCount(), 16);
}

} // namespace
} // namespace cl::test
