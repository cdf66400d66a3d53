// The menu commands: a file chosen, the progress window with Cancel, and the notice at the end.

#include "bookmarks/window/BookmarkCommands.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/Settings.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// Records every text shown to the user. It answers with the next queued answer, or with the first
// button when none is queued.
class NoticeCollector final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        texts << text;
        return answers.isEmpty() ? buttons.value(0) : answers.takeFirst();
    }
    QStringList texts;
    QStringList answers;
};

class BookmarkCommandsTest : public testing::Test {
protected:
    // Builds a bookmark file holding one folder, Many, with 40 links and one javascript: link,
    // beside an empty Collections folder.
    void SetUp() override {
        fs::create_directories(home / "Collections");
        QByteArray html = "<DL><DT><H3>Many</H3><DL>";
        for (int i = 0; i < 40; ++i)
            html += "<DT><A HREF=\"http://site" + QByteArray::number(i) + ".example/\">Site</A>";
        writeFile(home / "bookmarks.html",
                  (html + "<DT><A HREF=\"javascript:void(0)\">x</A></DL></DL>").toStdString());
    }

    // The file dialogs become lambdas that return the given path without asking. An empty path is
    // passed where no file is chosen.
    BookmarkCommands commands(const QString& openFile, const QString& saveFile) {
        BookmarkCommands::Context context;
        context.collectionsRoot = home / "Collections";
        context.recordKey = testKeys().recordKey;
        context.settings = &settings;
        context.chooseFileToOpen = [openFile](const QString&, const QString&) { return openFile; };
        context.chooseFileToSave = [saveFile](const QString&, const QString&) { return saveFile; };
        return BookmarkCommands(context, dialogs);
    }

    QString path(const std::string& name) const { return QString::fromStdString((home / name).string()); }

    TempDir home;
    Settings settings;
    NoticeCollector dialogs;
};

// Clicks Cancel as soon as the progress window shows, while the work pumps events.
class CancelClicker {
public:
    CancelClicker() {
        timer_.setInterval(0);
        // A zero-interval timer fires each time the event loop runs, so the click lands as soon as
        // the work pumps events with the progress window shown.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TshowProgressForm*>(widget);
                    progress && progress->isVisible()) {
                    // Stopping first keeps a later tick from clicking a second time.
                    timer_.stop();
                    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
                    clicked = true;
                }
        });
        timer_.start();
    }
    bool clicked = false;

private:
    QTimer timer_;
};

size_t filesIn(const fs::path& folder) {
    size_t files = 0;
    // Counts every entry, folders included.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    return files;
}

TEST_F(BookmarkCommandsTest, ImportsWithProgressAndSaysWhatItDid) {
    commands(path("bookmarks.html"), {}).ImportBookmarks();
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The notice counts the 40 imported links and the one new collection, and names the
    // javascript: link separately.
    EXPECT_TRUE(dialogs.texts[0].startsWith("40 bookmarks imported, 1 new collection."))
        << dialogs.texts[0].toStdString();
    EXPECT_TRUE(dialogs.texts[0].contains("1 javascript: address,"));
    EXPECT_EQ(filesIn(home / "Collections" / "Many"), 40u);

    // The export reads the imported collections back and writes them to out.xbel.
    commands({}, path("out.xbel")).ExportBookmarks();
    EXPECT_TRUE(dialogs.texts.back().startsWith("40 bookmarks exported to"))
        << dialogs.texts.back().toStdString();
    EXPECT_NE(readFile(home / "out.xbel").find("<xbel"), std::string::npos);
}

TEST_F(BookmarkCommandsTest, CancelOnTheProgressWindowStopsTheImport) {
    const CancelClicker clicker;
    commands(path("bookmarks.html"), {}).ImportBookmarks();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].contains("The import was cancelled; what was imported stays."))
        << dialogs.texts[0].toStdString();
    // Fewer than 40 files means the cancel stopped the import part way, and the files already
    // written stay.
    EXPECT_LT(filesIn(home / "Collections" / "Many"), 40u);
}

TEST_F(BookmarkCommandsTest, CancelWhileTheCardlinkersAreReadWritesNoExport) {
    commands(path("bookmarks.html"), {}).ImportBookmarks();
    ASSERT_EQ(filesIn(home / "Collections" / "Many"), 40u);
    dialogs.texts.clear();

    const CancelClicker clicker;
    // Cancelling while the export is still reading shows no notice and writes no output file.
    commands({}, path("out.html")).ExportBookmarks();
    EXPECT_TRUE(clicker.clicked);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join("|").toStdString();
    EXPECT_FALSE(fs::exists(home / "out.html"));
    // The home folder holds only bookmarks.html and Collections, so no temporary output is left.
    EXPECT_EQ(filesIn(home.path()), 2u); // the bookmark file and the collections: nothing left behind
}

TEST_F(BookmarkCommandsTest, AnUnreadableFileIsReported) {
    writeFile(home / "notes.txt", "nothing of the kind");
    commands(path("notes.txt"), {}).ImportBookmarks();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].contains("is neither a bookmark HTML file nor an XBEL file"));
    commands({}, {}).ImportBookmarks(); // the user cancelled the file dialog
    // An empty file choice adds no notice.
    EXPECT_EQ(dialogs.texts.size(), 1);
}

} // namespace
} // namespace cl::test
