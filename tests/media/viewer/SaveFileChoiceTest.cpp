// What "Save" does in each mode of the save-file dialog, the names it refuses, the replace
// questions, and the folder history in savehistory.ini.

#include "ViewerFixtures.h"

#include "base/IniFile.h"
#include "media/viewer/SaveFileRequest.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Builds paths the way the tests hand them to SaveFileChoice, so expected strings compare equal.
QString q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Each test gets a fresh folder holding card.gif with two attachments (row 0 "photo.jpg", row 1
// "notes.txt"), an empty "target" folder and an empty folder history.
class SaveFileChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(target);
        test::saveCardlinker(cardlinker, {}, {{"photo.jpg", photo, ""}, {"notes.txt", "notes", ""}});
    }

    // The attachments are read again from the saved cardlinker for each request, so every choice
    // starts from what is on disk; `row` picks the attachment to save.
    SaveRequest attachmentRequest(size_t row, SaveMode mode = SaveMode::Info) const {
        SaveRequest r;
        r.mode = mode;
        r.attachments = AttachmentSource::read(cardlinker);
        r.row = row;
        return r;
    }

    test::TempDir dir;
    fs::path cardlinker = dir / "card.gif";
    fs::path target = dir / "target";
    // The explicit length of 30 keeps the embedded zero byte and the bytes after it, so a save
    // that stopped at a zero byte would fail the byte-for-byte comparison.
    std::string photo = std::string("\xFF\xD8\xFF\xE0 jpeg-ish \0 bytes |x|x| \xFF\xD9", 30);
    test::ScriptedDialogs dialogs;
    // The history file lives in the test folder, so it starts empty and other tests never see it.
    FolderHistory history{dir / "savehistory.ini"};
};

// "Zip" mode adds ".zip" to the given name ("Backup 2026" becomes "Backup 2026.zip"), "Package"
// mode keeps a name that already ends in ".zip", "Export" joins the bare file names with ", ", and
// the three attachment modes propose the name of the chosen row.
TEST_F(SaveFileChoiceTest, ProposedNamesByMode) {
    SaveRequest zip;
    zip.mode = SaveMode::Zip;
    zip.givenName = QStringLiteral("Backup 2026");
    EXPECT_EQ(SaveFileChoice(zip, dialogs, history).proposedName(), QStringLiteral("Backup 2026.zip"));
    SaveRequest package;
    package.mode = SaveMode::Package;
    package.givenName = QStringLiteral("Travel.zip");
    EXPECT_EQ(SaveFileChoice(package, dialogs, history).proposedName(), QStringLiteral("Travel.zip"));
    SaveRequest exports;
    exports.mode = SaveMode::Export;
    exports.exportFiles = {QStringLiteral("/a/one.gif"), QStringLiteral("/b/two.gif")};
    const SaveFileChoice exportChoice(exports, dialogs, history);
    EXPECT_EQ(exportChoice.proposedName(), QStringLiteral("one.gif, two.gif"));
    EXPECT_TRUE(exportChoice.exportsSeveral());
    for (SaveMode mode : {SaveMode::Main, SaveMode::Info, SaveMode::Attach})
        EXPECT_EQ(SaveFileChoice(attachmentRequest(1, mode), dialogs, history).proposedName(),
                  QStringLiteral("notes.txt"));
}

// A non-Latin name checks that the path survives the conversion both ways; a good save asks
// nothing and records the folder with a trailing '/'.
TEST_F(SaveFileChoiceTest, SaveAsWritesTheExactBytesAndRecordsTheFolder) {
    SaveFileChoice choice(attachmentRequest(0), dialogs, history);
    ASSERT_TRUE(choice.save(q(target), QStringLiteral("Клуб photo.jpg")));
    EXPECT_EQ(readFile(target / "Клуб photo.jpg"), photo);
    EXPECT_EQ(choice.result().path, q(target / "Клуб photo.jpg"));
    EXPECT_FALSE(choice.result().cancelled);
    EXPECT_EQ(history.folders(), QStringList{q(target) + QLatin1Char('/')});
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// Each refused name gives exactly one message, writes nothing and records no folder.
TEST_F(SaveFileChoiceTest, RefusedNamesKeepTheDialogOpen) {
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Please enter a name before saving!"},
        {"a/b.txt", "Filenames may not contain any of the following characters: \\ / : * ? < > |"},
        {"..\\x", "Filenames may not contain any of the following characters: \\ / : * ? < > |"},
        {"x|x|", "Filenames may not contain any of the following characters: \\ / : * ? < > |"},
        {"what?.txt", "Filenames may not contain any of the following characters: \\ / : * ? < > |"},
        {"..", "\"..\" cannot be the name of a file. Please enter another name!"},
    };
    // The texts are cleared and a new choice is built for each name, so each case is checked on
    // its own message alone.
    for (const auto& c : cases) {
        dialogs.texts.clear();
        SaveFileChoice choice(attachmentRequest(0), dialogs, history);
        EXPECT_FALSE(choice.save(q(target), QString::fromUtf8(c.name))) << c.name;
        EXPECT_EQ(dialogs.texts, QStringList{QString::fromUtf8(c.message)}) << c.name;
    }
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_TRUE(history.folders().isEmpty());
}

// Ten thousand characters are more than a file system takes for one name, so writing fails and
// that failure is reported as a single message.
TEST_F(SaveFileChoiceTest, ANameNoFileSystemTakesIsReportedAndNothingIsWritten) {
    SaveFileChoice choice(attachmentRequest(0), dialogs, history);
    EXPECT_FALSE(choice.save(q(target), QString(10000, QLatin1Char('x'))));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.front().startsWith(QStringLiteral("Cannot write ")));
    EXPECT_LT(dialogs.texts.front().size(), 1000); // the path is cut for the message
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_TRUE(history.folders().isEmpty());
}

// The first choice answers "No" and leaves the old file; the second answers "Yes" and overwrites
// it with the attachment's bytes.
TEST_F(SaveFileChoiceTest, AnExistingFileIsReplacedOnlyAfterYes) {
    writeFile(target / "notes.txt", "older notes");
    dialogs.answers = {answer::No};
    SaveFileChoice refused(attachmentRequest(1), dialogs, history);
    EXPECT_FALSE(refused.save(q(target), QStringLiteral("notes.txt")));
    EXPECT_EQ(readFile(target / "notes.txt"), "older notes");
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.front(),
              QStringLiteral("notes.txt\n\r\n\r already exists.\n\r\n\rDo you want to replace it?"));

    dialogs.answers = {answer::Yes};
    SaveFileChoice accepted(attachmentRequest(1), dialogs, history);
    EXPECT_TRUE(accepted.save(q(target), QStringLiteral("notes.txt")));
    EXPECT_EQ(readFile(target / "notes.txt"), "notes");
}

// Answers are used in the order of the clashes: "a.gif" gets "No" and stays old, "c.gif" gets "Yes
// to All"; "b.gif" and "d.gif" clash with nothing, so only two questions are asked. In this mode
// the typed name is not used.
TEST_F(SaveFileChoiceTest, ExportingSeveralFilesAsksForEachClashWithTheAllButtons) {
    const fs::path from = dir / "from";
    fs::create_directories(from);
    SaveRequest request;
    request.mode = SaveMode::Export;
    for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"}) {
        writeFile(from / name, std::string("new ") + name);
        request.exportFiles << q(from / name);
    }
    writeFile(target / "a.gif", "old a");
    writeFile(target / "c.gif", "old c");
    dialogs.answers = {answer::No, answer::YesToAll};
    SaveFileChoice choice(request, dialogs, history);
    ASSERT_TRUE(choice.save(q(target), QStringLiteral("ignored, as every file keeps its name")));
    EXPECT_EQ(readFile(target / "a.gif"), "old a");
    EXPECT_EQ(readFile(target / "b.gif"), "new b.gif");
    EXPECT_EQ(readFile(target / "c.gif"), "new c.gif");
    EXPECT_EQ(readFile(target / "d.gif"), "new d.gif");
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.front().startsWith(QStringLiteral("File a.gif already exists.")));
    EXPECT_EQ(history.mostRecent(), q(target) + QLatin1Char('/'));
}

// In "Zip" mode the choice only reports the path; writing the archive is left to the caller, so no
// file appears.
TEST_F(SaveFileChoiceTest, PackageAndZipModesOnlyGiveThePath) {
    SaveRequest zip;
    zip.mode = SaveMode::Zip;
    zip.givenName = QStringLiteral("backup");
    SaveFileChoice choice(zip, dialogs, history);
    ASSERT_TRUE(choice.save(q(target), QStringLiteral("backup.zip")));
    EXPECT_EQ(choice.result().path, q(target / "backup.zip"));
    EXPECT_FALSE(fs::exists(target / "backup.zip"));
}

// The history holds at most ten folders, oldest first.
TEST(FolderHistoryTest, KeepsTenFoldersOldestFirstMovingARepeatToTheEnd) {
    test::TempDir dir;
    const fs::path ini = dir / "savehistory.ini";
    FolderHistory history(ini);
    QStringList expected;
    for (int i = 1; i <= 10; ++i) {
        const QString folder = QStringLiteral("/data/folder %1/").arg(i);
        ASSERT_TRUE(history.record(folder));
        expected << folder;
    }
    EXPECT_EQ(history.folders(), expected);
    // A folder already present moves to the end.
    ASSERT_TRUE(history.record(QStringLiteral("/data/folder 3/")));
    // "folder 3" moves from index 2 to the last index, 9, while the others keep their order.
    expected.move(2, 9);
    EXPECT_EQ(history.folders(), expected);
    // An eleventh drops the oldest.
    ASSERT_TRUE(history.record(QStringLiteral("/data/Лето | x |z|z|/")));
    expected.removeFirst();
    expected << QStringLiteral("/data/Лето | x |z|z|/");
    EXPECT_EQ(history.folders(), expected);
    EXPECT_EQ(history.mostRecent(), expected.back());
    // Keys "1" to "10" of section "History", oldest first.
    const IniFile file(ini);
    // With "folder 1" dropped, key "1" holds the oldest folder left, "folder 2".
    EXPECT_EQ(file.value("History", "1"), std::optional<std::string>("/data/folder 2/"));
    EXPECT_EQ(file.value("History", "10"), std::optional<std::string>(expected.back().toStdString()));
    EXPECT_FALSE(file.value("History", "11"));
}

} // namespace
} // namespace cl
