/*
 * Tests collection backup: listing collections, proposing a zip name, writing a password-protected
 * zip, stopping early, and the two dialogs. RunBackup takes a BackupJob, asks its questions
 * through a BackupQuestions object and reports through a BackupProgress. ScriptedQuestions answers
 * from preset fields so each branch can be forced; an empty optional stands for a cancelled
 * question. The restore test checks the archive with the system unzip and diff tools through
 * runTool, so both must be on the path. The fixture builds a small library with a sub-collection,
 * an attachment, a non-ASCII site name and an extra ini file beside a record.
 */
#include "SearchFixture.h"

#include "search/backup/BackupDialog.h"
#include "search/backup/BackupRun.h"
#include "search/backup/PasswordPrompt.h"

#include <QProcess>
#include <QTest>

namespace cl::test {
namespace {

class ScriptedQuestions final : public BackupQuestions {
public:
    // Left empty, these make the matching question act as if the user cancelled it.
    std::optional<QString> password;
    std::optional<QString> file;
    // Records the file name offered to the user. It stays empty when the file question was never
    // reached.
    QString proposed;
    int passwordAsked = 0;
    std::optional<QString> askPassword() override {
        ++passwordAsked;
        return password;
    }
    std::optional<QString> chooseZipFile(const QString& name) override {
        proposed = name;
        return file;
    }
};

// Takes the entries by value and marks exactly those whose name is listed. Every other entry is
// set unchecked, even one that was checked before.
std::vector<BackupEntry> checked(std::vector<BackupEntry> entries, const QStringList& names) {
    for (BackupEntry& e : entries)
        e.checked = names.contains(e.name);
    return entries;
}

// Returns an empty string on success, so a test can compare with "". Otherwise it returns "did not
// finish" after 60 seconds, or the exit code followed by stderr and stdout. A program that cannot
// start also ends up as "did not finish", because waitForFinished then returns false.
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QStringLiteral("exit %1: ").arg(p.exitCode()) +
           QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.add("Travel", "a.gif", [](CardlinkerRecord& r) { r.siteName = "Ünïcode ☃"; },
                    {{"map.png", "png"}});
        library.add("Travel/Europe", "b.gif");
        library.add("Music", "c.gif");
        // A plain ini file beside the Music record. The byte-for-byte diff below shows that it
        // goes into the backup together with the collection.
        library.addFile("Music", "Passwords.ini", "[c.gif]\nuser=x\n");
        // Work is never checked in these tests, so it must stay out of every archive.
        library.add("Work", "left out.gif");
    }
    Library library;
};

TEST_F(BackupTest, ListsCollectionsByNameEachFollowedByItsSubCollections) {
    library.folder("alpha");
    QStringList names;
    for (const BackupEntry& e : BackupEntries(library.root())) {
        names.append(e.name);
        EXPECT_FALSE(e.checked);
    }
    // The expected list shows collections sorted without regard to case, alpha before Music. Each
    // sub-collection follows its parent and is written with a backslash.
    EXPECT_EQ(names, (QStringList{"alpha", "Music", "Travel", "Travel\\Europe", "Work"}));
}

TEST_F(BackupTest, ProposesTheSingleCollectionOrACommonName) {
    const auto entries = BackupEntries(library.root());
    const QDate day(2026, 12, 14);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // With one collection checked, its name comes first; a backslash in it becomes a space, as in
    // the Travel Europe case. The day follows in the given locale's short form. Two or more
    // checked collections fall back to a common name.
    EXPECT_EQ(ProposedBackupName(checked(entries, {"Travel"}), day, us), "Travel 12-14-26");
    EXPECT_EQ(ProposedBackupName(checked(entries, {"Travel", "Music"}), day, us),
              "Collection backup 12-14-26");
    EXPECT_EQ(ProposedBackupName(checked(entries, {"Travel\\Europe"}), day, us), "Travel Europe 12-14-26");
}

TEST_F(BackupTest, TwoCollectionsRestoreByteForByteWithUnzipAndTheirPassword) {
    const TempDir out;
    ScriptedQuestions questions;
    questions.password = QStringLiteral("s3cret|]");
    questions.file = QString::fromStdString((out / "backup.zip").string());
    BackupJob job;
    // Travel brings its sub-collection along, even when that is checked as well.
    job.entries = checked(BackupEntries(library.root()), {"Travel", "Travel\\Europe", "Music"});
    job.collectionsRoot = library.root();
    job.passwordProtect = true;
    // The level comes from a setting's Yes/No-style text rather than from a number.
    job.level = BackupCompressionLevel("Yes");
    int percent = 0;
    BackupProgress progress;
    progress.setPercent = [&percent](int p) { percent = p; };
    const BackupResult result = RunBackup(job, questions, progress);
    ASSERT_EQ(result.status, BackupStatus::Written) << result.message.toStdString();
    EXPECT_EQ(percent, 100);

    const auto restored = out / "restored";
    std::filesystem::create_directory(restored);
    const QString zip = QString::fromStdString((out / "backup.zip").string());
    // A wrong password must make unzip fail, which proves that the entries really are encrypted.
    EXPECT_EQ(
        runTool("unzip", {"-q", "-P", "wrong", "-d", QString::fromStdString((out / "bad").string()), zip})
            .isEmpty(),
        false);
    ASSERT_EQ(
        runTool("unzip", {"-q", "-P", "s3cret|]", "-d", QString::fromStdString(restored.string()), zip}), "");
    // diff -r with no output means the restored tree matches byte for byte, including the
    // attachment and the extra ini file.
    ASSERT_EQ(runTool("diff", {"-r", library.root() + "/Travel",
                               QString::fromStdString((restored / "Travel").string())}),
              "");
    ASSERT_EQ(runTool("diff", {"-r", library.root() + "/Music",
                               QString::fromStdString((restored / "Music").string())}),
              "");
    EXPECT_FALSE(std::filesystem::exists(restored / "Work"));
    QProcess list;
    list.start("unzip", {"-Z1", zip});
    ASSERT_TRUE(list.waitForFinished(60000));
    // unzip -Z1 prints one entry name per line. Each name must stay relative and inside a checked
    // collection. The checked Travel\Europe appears only under Travel/, never as a second
    // top-level folder.
    for (const QString& name :
         QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        EXPECT_FALSE(name.startsWith('/') || name.contains("..")) << name.toStdString();
        EXPECT_TRUE(name.startsWith("Travel/") || name.startsWith("Music/")) << name.toStdString();
    }
}

TEST_F(BackupTest, CancelledQuestionsOrWritingLeaveNoFile) {
    const TempDir out;
    BackupJob job;
    job.entries = checked(BackupEntries(library.root()), {"Music"});
    job.collectionsRoot = library.root();
    job.passwordProtect = true;
    const QString target = QString::fromStdString((out / "b.zip").string());

    ScriptedQuestions noPassword;
    noPassword.file = target;
    // A password question answered with nothing abandons the run.
    EXPECT_EQ(RunBackup(job, noPassword, {}).status, BackupStatus::Abandoned);
    EXPECT_TRUE(noPassword.proposed.isEmpty()); // the name is asked only after the password

    ScriptedQuestions noFile;
    noFile.password = QStringLiteral("pw");
    EXPECT_EQ(RunBackup(job, noFile, {}).status, BackupStatus::Abandoned);

    ScriptedQuestions both;
    both.password = QStringLiteral("pw");
    both.file = target;
    BackupProgress cancelling;
    cancelling.cancelRequested = [] { return true; };
    // Cancel is honoured once the questions are answered, and the output folder is left empty,
    // with no partial zip.
    EXPECT_EQ(RunBackup(job, both, cancelling).status, BackupStatus::Cancelled);
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));

    job.passwordProtect = false;
    // The counter is reset because this object was already asked for a password in the cancelled
    // run above.
    both.passwordAsked = 0;
    both.file = QString::fromStdString((out / "missing folder" / "b.zip").string());
    // The target's folder does not exist, so writing fails with a message. Without password
    // protection the password is never asked for.
    const BackupResult failed = RunBackup(job, both, {});
    EXPECT_EQ(failed.status, BackupStatus::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_EQ(both.passwordAsked, 0);
}

TEST_F(BackupTest, TheDialogRefusesAnEmptyChoiceAndChecksAllAtOnce) {
    RecordedDialogs dialogs;
    // The true argument pre-checks the password box, as the next line expects.
    BackupDialog dialog(BackupEntries(library.root()), true, dialogs);
    dialog.show();
    EXPECT_TRUE(dialog.passwordBox()->isChecked());
    // With nothing checked, Backup shows one message and leaves the dialog open.
    QTest::mouseClick(dialog.button("Backup"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{kNothingToBackUp});
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(dialog.button("Select All"), Qt::LeftButton);
    for (const BackupEntry& e : dialog.entries())
        EXPECT_TRUE(e.checked) << e.name.toStdString();
    QTest::mouseClick(dialog.button("Deselect All"), Qt::LeftButton);
    // One check by the user is enough.
    QListWidget* list = dialog.list();
    const QRect row = list->visualItemRect(list->item(0));
    // Eight pixels into the row aims at the check box, which the usual styles draw at the left
    // edge.
    const QPoint box(row.left() + 8, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    if (list->item(0)->checkState() != Qt::Checked) { // styles put the box elsewhere: use the keyboard
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Space);
    }
    ASSERT_EQ(list->item(0)->checkState(), Qt::Checked);
    QTest::mouseClick(dialog.button("Backup"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.entries().front().checked, true);
}

struct PasswordCase {
    const char* first;
    const char* second;
    const char* problem;
};

// Each case types both entries and presses OK. A case with an empty problem text must be accepted.
// Any other case must show exactly that text, clear both fields and keep the prompt open for
// another try.
TEST(PasswordPromptTest, AcceptsOnlyTwoEqualNonEmptyEntries) {
    for (const PasswordCase& c :
         {PasswordCase{"", "", "The must enter at least one character as password! Try again!"},
          PasswordCase{"abc", "abd", "The passwords do not confirm! Try again!"},
          PasswordCase{"ab c|", "ab c|", ""}}) {
        RecordedDialogs dialogs;
        PasswordPrompt prompt(dialogs);
        prompt.show();
        QTest::keyClicks(prompt.firstField(), QString::fromUtf8(c.first));
        QTest::keyClicks(prompt.secondField(), QString::fromUtf8(c.second));
        QTest::mouseClick(prompt.okButton(), Qt::LeftButton);
        // Reads the first character of the problem text, so a non-empty text means a rejection is
        // expected.
        if (*c.problem) {
            EXPECT_EQ(dialogs.texts, QStringList{QString::fromUtf8(c.problem)});
            EXPECT_TRUE(prompt.isVisible());
            EXPECT_TRUE(prompt.firstField()->text().isEmpty() && prompt.secondField()->text().isEmpty());
        } else {
            EXPECT_TRUE(dialogs.texts.isEmpty());
            EXPECT_EQ(prompt.result(), QDialog::Accepted);
            EXPECT_EQ(prompt.password(), QString::fromUtf8(c.first));
        }
    }
}

} // namespace
} // namespace cl::test
