/*
 * Drives the sharing commands through their real windows: each test first plans, with a
 * WindowDriver, what to do when a given dialog or window appears, then calls one SharingCommands
 * entry (PackageAndMail, Import, PackageSelections, Respond or Mail) and afterwards checks the
 * files, mails and listener calls it left. The fixture builds one SharingCommands over a Settings
 * object that tests change before the call, so every command reads the changed values. An empty
 * Temp folder after a run shows that packages were removed. driver.pending() at zero shows that
 * every planned window really appeared.
 */
#include "MailFixture.h"
#include "WindowDriver.h"

#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/ProgressWindow.h"
#include "sharing/packages/PackageMessages.h"
#include "sharing/windows/AddressListDialog.h"
#include "sharing/windows/MailInstallerDialog.h"
#include "sharing/windows/MailWindow.h"
#include "sharing/windows/SharingCommands.h"
#include "sharing/windows/ZipPasswordDialog.h"
#include "sharing/zip/ZipWriter.h"

#include <QJsonArray>
#include <QTest>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// Keeps each folder the commands report as imported, in order, so a test can compare it with the
// collection it expected to be filled.
class RecordingListener final : public ImportListener {
public:
    void cardlinkersImported(const QString& folder) override { imported.append(folder); }
    QStringList imported;
};

class SharingWindowsTest : public SharingTest {
protected:
    Settings settings;
    // Built from the same testKeys() whose record key responder uses to save cardlinkers.
    RecordFileReader cardlinkers{testKeys()};
    RecordingListener importListener;
    WindowDriver driver;
    QString temp;
    // Handed to the SMTP peer. Each delivered mail lands here as a numbered .eml, together with a
    // .json of its envelope, which holds Bcc recipients that the headers leave out.
    fs::path received = outside / "received";
    // Counts calls of the save callback passed in SharingSetup.
    int saves = 0;
    std::unique_ptr<SharingCommands> commands;

    void SetUp() override {
        SharingTest::SetUp();
        temp = makeFolder(QString::fromStdString((home / "Temp").string()));
        fs::create_directories(home / "Modules");
        // The installer stub goes into the Modules folder that the commands are given, under the
        // name zipsfx32.bin.
        fs::copy_file(CARDLINKER_INSTALLER_STUB, home / "Modules" / "zipsfx32.bin");
        fs::create_directories(received);
        // An own address is set so that sending does not stop to ask for one;
        // AMissingOwnAddressKeepsTheWindowAndItsPackage clears it to get that question.
        settings.EmailAddress = "me@example.com";
        // Signature and personal cardlinker are off, so a plain mail carries no extra parts unless
        // a test turns them on.
        settings.useSignature = "No";
        settings.usePersonalCardlinker = "No";
        commands = std::make_unique<SharingCommands>(
            SharingSetup{settings, [this] { ++saves; }, temp,
                         makeFolder(QString::fromStdString((home / "Signature").string())),
                         folders.collectionsRoot, home / "Settings", home / "Modules", cardlinkers},
            importListener);
        fs::create_directories(home / "Settings");
        // Deleting an existing file goes through the store, and it counts as done only when the
        // outcome is Deleted.
        commands->hooks.deleteExisting = [this](const QString& path) {
            return store.DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
        };
    }
    // Answers the program's next message dialog with the button of that caption.
    void answer(const QString& caption, QString* seen = nullptr) {
        // WindowDriver hands each shown dialog the first plan registered for its type, so
        // successive answer() calls reply to successive dialogs in order. If no visible button
        // carries the caption, the failure is recorded and the dialog is rejected so that its
        // modal loop ends and the test cannot hang.
        driver.onShow<TinfoDialogForm>([caption, seen](TinfoDialogForm& dialog) {
            if (seen) *seen = dialog.label()->text();
            for (QPushButton* button : {dialog.button1(), dialog.button2()})
                if (button->isVisible() && button->text() == caption) return QTest::mouseClick(button, Qt::LeftButton);
            ADD_FAILURE() << "no button " << caption.toStdString() << " in " << dialog.label()->text().toStdString();
            dialog.reject();
        });
    }
    // Saves a new 468 by 60 cardlinker into the Travel collection with the given respond and
    // e-mail addresses and fixed subject and message, and returns its path. The message uses CRLF
    // line ends so that tests can see the window convert them.
    QString responder(const std::string& name, const std::string& address, const std::string& email) {
        auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
        EXPECT_TRUE(document);
        document->record.siteName = "Site";
        document->record.respondAddress = address;
        document->record.emailAddress = email;
        document->record.respondSubject = "Re: the site";
        document->record.respondMessage = "Dear owner,\r\nthank you.";
        SaveOptions options;
        options.isNew = true;
        options.nowText = "today";
        const QString path = collection("Travel") + QString::fromStdString(name);
        EXPECT_EQ(SaveCardlinkerFile(*document, {}, toFsPath(path), options, FieldCipher(testKeys().recordKey)),
                  SaveStatus::Saved);
        return path;
    }
    // Hidden files are listed too, so a leftover hidden temporary file also fails the empty-Temp
    // checks.
    QStringList tempFiles() const { return QDir(temp).entryList(QDir::Files | QDir::Hidden); }
};

// With createZipInstaller set to "Yes", the installer dialog must show the zip option already
// checked.
TEST_F(SharingWindowsTest, PreviewSelectionIsPackagedAndMailedAsTheZipItWasBuiltAs) {
    Peer smtp("smtp_peer.py", {QString::fromStdString(received.string())});
    settings.SMTPserver = "127.0.0.1:" + std::to_string(smtp.port());
    settings.createZipInstaller = "Yes";
    const QString travel = collection("Travel");
    const QStringList selection{addCardlinker(travel, "a.gif", 10), addCardlinker(travel, "b.gif", 900)};

    driver.onShow<MailInstallerDialog>([](MailInstallerDialog& dialog) {
        EXPECT_EQ(dialog.nameField()->text(), "Travel");
        EXPECT_TRUE(dialog.zipInstead()->isChecked());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    std::string mailed;
    driver.onShow<MailWindow>([&](MailWindow& window) {
        // The package is read when the window appears, before Send, so the attachment can be
        // compared with it byte for byte.
        mailed = readFile(toFsPath(temp + "Travel.zip"));
        EXPECT_EQ(window.sendButton()->text(), "Mail Collection");
        EXPECT_TRUE(window.topText()->text().startsWith("This will automatically mail the selected collection"));
        QTest::keyClicks(window.toBox()->lineEdit(), "ann@example.com");
        QTest::keyClicks(window.subjectField(), "Travel");
        QTest::keyClicks(window.messageField(), "Have a look");
        QTest::mouseClick(window.sendButton(), Qt::LeftButton);
    });
    commands->PackageAndMail(selection, "Travel");

    ASSERT_FALSE(mailed.empty());
    const QJsonObject mail = readMail(received / "1.eml");
    EXPECT_EQ(mail.value("headers").toObject().value("To").toString(), "ann@example.com");
    const QJsonArray parts = mail.value("parts").toArray();
    ASSERT_EQ(parts.size(), 2);
    // Only the first 11 characters are compared, the length of "Have a look", because the body may
    // carry more text after what was typed.
    EXPECT_EQ(partData(parts[0].toObject()).substr(0, 11), "Have a look");
    EXPECT_EQ(parts[1].toObject().value("filename").toString(), "Travel.zip");
    EXPECT_EQ(partData(parts[1].toObject()), mailed);
    writeFile(out("mailed.zip"), mailed);
    EXPECT_EQ(unzipNames(out("mailed.zip")), (std::vector<std::string>{"a.gif", "b.gif"}));
    EXPECT_EQ(tempFiles(), QStringList()); // the package went with the mail
    EXPECT_EQ(driver.pending(), 0);
}

// The name the user types becomes the recipient's collection and the file in the Temp folder.
TEST_F(SharingWindowsTest, MailPackageTakesOnlyANameThatCanNameACollection) {
    settings.createZipInstaller = "Yes";
    const QStringList selection{addCardlinker(collection("Travel"), "a.gif")};
    driver.onShow<MailInstallerDialog>([](MailInstallerDialog& dialog) {
        QLineEdit* name = dialog.nameField();
        // Empty text, spaces alone, ".." and " . " must each leave OK disabled, and Return must
        // not close the dialog.
        for (const char* typed : {"", "   ", "..", " . "}) {
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClicks(name, typed);
            EXPECT_FALSE(dialog.okButton()->isEnabled()) << typed;
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << typed;
        }
        name->selectAll();
        // A slash is accepted, and the package is then named "Music-Rock.zip", as checked below.
        QTest::keyClicks(name, "Music/Rock");
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
    });
    QStringList packaged;
    driver.onShow<MailWindow>([&](MailWindow& window) {
        packaged = tempFiles();
        window.close();
    });
    commands->PackageAndMail(selection, "Travel", false);

    EXPECT_EQ(packaged, QStringList{"Music-Rock.zip"});
    EXPECT_EQ(tempFiles(), QStringList());
}

// Cancel in the progress window must stop the packaging: no mail window, nothing left in Temp and
// all twelve originals still in the collection.
TEST_F(SharingWindowsTest, CancelWhilePackagingLeavesNothingAndOpensNoMail) {
    const QString travel = collection("Travel");
    QStringList selection;
    for (int i = 0; i < 12; ++i)
        selection << addCardlinker(travel, QString("c%1.gif").arg(i), 20000);
    driver.onShow<MailInstallerDialog>(
        [](MailInstallerDialog& dialog) { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); });
    bool progressShown = false;
    driver.onShow<TshowProgressForm>([&](TshowProgressForm& progress) {
        progressShown = true;
        EXPECT_EQ(progress.line2()->text(), "Creating self contained installer...");
        QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
    });
    bool mailOpened = false;
    driver.onShow<MailWindow>([&](MailWindow& window) {
        mailOpened = true;
        window.close();
    });
    commands->PackageAndMail(selection, "Travel", false);

    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(mailOpened);
    EXPECT_EQ(tempFiles(), QStringList());
    EXPECT_EQ(filesIn(travel).size(), 12);
}

TEST_F(SharingWindowsTest, DroppedZipInstallsItsCardlinkersIntoTheCollectionItNames) {
    std::vector<ZipInput> inputs{{outsideCardlinker("x.gif"), "x.gif"}, {outsideCardlinker("y.gif", 70), "y.gif"}};
    ASSERT_TRUE(WriteZip(out("Travel_installer.zip"), inputs, {}).ok());
    // The two answers are consumed in order: first create the collection proposed from the zip's
    // name, then decline the remote control.
    answer("Yes"); // create the proposed collection
    answer("No");  // not on the remote control
    const ImportOutcome outcome = commands->Import(outText("Travel_installer.zip"));

    EXPECT_EQ(outcome.status, ImportStatus::Installed);
    EXPECT_EQ(filesIn(folders.collectionsRoot + "Travel/"), (QStringList{"x.gif", "y.gif"}));
    // The installed file must match the source byte for byte, not just by name.
    EXPECT_EQ(bytes(folders.collectionsRoot + "Travel/y.gif"), readFile(outside / "y.gif"));
    EXPECT_EQ(importListener.imported, QStringList{folders.collectionsRoot + "Travel/"});
    EXPECT_EQ(tempFiles(), QStringList());
    EXPECT_EQ(driver.pending(), 0);
}

TEST_F(SharingWindowsTest, EncryptedZipDroppedOnAPreviewAsksItsPassword) {
    const QString travel = collection("Travel");
    ZipWriteOptions options;
    options.password = "secret";
    ASSERT_TRUE(WriteZip(out("Mixed.zip"), {{outsideCardlinker("x.gif"), "x.gif"}}, options).ok());
    driver.onShow<ZipPasswordDialog>([](ZipPasswordDialog& dialog) {
        QTest::keyClicks(dialog.passwordField(), "secret");
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
    });
    // Passing the preview's folder makes the import target that collection, so the only dialog
    // expected is the password prompt.
    const ImportOutcome outcome = commands->Import(outText("Mixed.zip"), travel);

    EXPECT_EQ(outcome.status, ImportStatus::Installed);
    EXPECT_EQ(filesIn(travel), QStringList{"x.gif"});
    EXPECT_EQ(tempFiles(), QStringList());
}

// x.gif and X.gif sit in different collections but are reported as one duplicate, named "X.gif".
// Empty selections give a notice that depends on the mode.
TEST_F(SharingWindowsTest, GatheredSelectionsWithADoubleNameOrNothingBuildNoPackage) {
    const QString a = addCardlinker(collection("A"), "x.gif");
    const QString b = addCardlinker(collection("B"), "X.gif");
    const struct {
        std::vector<QStringList> selections;
        PackageMode mode;
        QString notice;
    } cases[] = {
        {{{a}, {b}}, PackageMode::Package, message::duplicateInPackage("X.gif")},
        {{{}, {}}, PackageMode::Package, message::NoCardlinkersToPackage},
        {{{}}, PackageMode::Mail, message::NoCardlinkersToMail},
    };
    // Each case registers one "OK" answer that captures the label text; pending() at zero then
    // proves that the notice was shown, not skipped.
    for (const auto& c : cases) {
        QString seen;
        answer("OK", &seen);
        commands->PackageSelections(c.selections, c.mode);
        EXPECT_EQ(seen, messageForDisplay(c.notice));
        EXPECT_EQ(driver.pending(), 0) << "the notice was shown";
        EXPECT_EQ(tempFiles(), QStringList());
    }
}

struct ResponseCase {
    std::string respondAddress;
    std::string emailAddress;
    QString answerToQuestion; // empty: no question expected
    // opens says whether a mail window is expected, to gives its expected recipient, and plainTop
    // whether the top text must be the generic "Generate an e-mail and send...".
    bool opens;
    QString to;
    bool plainTop;
};

class ResponseWindowTest : public SharingWindowsTest, public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(ResponseWindowTest, FillsAddressSubjectAndMessageOfTheCardlinker) {
    const ResponseCase& c = GetParam();
    const QString path = responder("r.gif", c.respondAddress, c.emailAddress);
    if (!c.answerToQuestion.isEmpty()) answer(c.answerToQuestion);
    bool opened = false;
    driver.onShow<MailWindow>([&](MailWindow& window) {
        opened = true;
        EXPECT_EQ(window.toBox()->currentText(), c.to);
        EXPECT_EQ(window.subjectField()->text(), "Re: the site");
        // The saved CRLF line ends come back as plain line feeds in the message field.
        EXPECT_EQ(window.messageField()->toPlainText(), "Dear owner,\nthank you.");
        EXPECT_EQ(window.sendButton()->text(), "Mail Response");
        EXPECT_EQ(window.messageLabel()->text(), "Message:");
        EXPECT_FALSE(window.addressLabel()->isVisible());
        EXPECT_EQ(window.topText()->text() == "Generate an e-mail and send...", c.plainTop);
        EXPECT_TRUE(window.ccBox()->currentText().isEmpty());
        QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    });
    commands->Respond(path, true);
    EXPECT_EQ(opened, c.opens);
    // When no window opens, the MailWindow plan stays unused, so exactly one plan remains.
    EXPECT_EQ(driver.pending(), c.opens ? 0 : 1);
}

// A valid respond address fills To. A respond address that is not an address leaves To empty even
// when a site e-mail exists. With neither address a question is asked first: "Yes" opens a window
// with the generic top text, "No" opens nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ResponseWindowTest,
                         ::testing::Values(ResponseCase{"owner@example.com", "", {}, true, "owner@example.com", false},
                                           ResponseCase{"no address", "site@example.com", {}, true, "", false},
                                           ResponseCase{"", "", "Yes", true, "", true},
                                           ResponseCase{"", "", "No", false, "", true}));

TEST_F(SharingWindowsTest, PlainMailCarriesSignatureCurrentAndPersonalCardlinkersAndRemembersAddresses) {
    Peer smtp("smtp_peer.py", {QString::fromStdString(received.string())});
    settings.SMTPserver = "127.0.0.1:" + std::to_string(smtp.port());
    settings.useSignature = "Yes";
    settings.usePersonalCardlinker = "Yes";
    const QString signature = QString::fromStdString((home / "Signature").string()) + "/";
    addFile(signature, "Signature.txt", "Ann of Travel");
    const QString personal = addCardlinker(signature, "me.gif", 30);
    const QString current = responder("site.gif", "", "site@example.com");
    // The hook supplies the cardlinker that the window offers to attach as the current one.
    commands->hooks.currentCardlinker = [current] { return current; };

    driver.onShow<MailWindow>([&](MailWindow& window) {
        EXPECT_EQ(window.sendButton()->text(), "Send");
        EXPECT_EQ(window.topText()->text(), "Generate an e-mail and send...");
        EXPECT_EQ(window.toBox()->currentText(), "site@example.com");
        EXPECT_TRUE(window.useSignature()->isChecked());
        EXPECT_TRUE(window.attachPersonal()->isChecked());
        // The current cardlinker starts unattached; this click attaches it, and it becomes the
        // second mail part.
        QTest::mouseClick(window.attachCurrent(), Qt::LeftButton);
        QTest::keyClicks(window.bccBox()->lineEdit(), "hidden@example.net");
        QTest::keyClicks(window.messageField(), "Hello");
        QTest::mouseClick(window.sendButton(), Qt::LeftButton);
    });
    commands->Mail(current);

    const QJsonObject mail = readMail(received / "1.eml");
    const QJsonObject headers = mail.value("headers").toObject();
    EXPECT_EQ(headers.value("To").toString(), "site@example.com");
    // The Bcc address must not appear in the headers, yet the envelope facts must contain it.
    EXPECT_FALSE(headers.contains("Bcc"));
    const QJsonArray parts = mail.value("parts").toArray();
    ASSERT_EQ(parts.size(), 3);
    // The mail reader gives the text's line ends as plain line feeds.
    EXPECT_EQ(partData(parts[0].toObject()), "Hello\n\nAnn of Travel");
    EXPECT_EQ(partData(parts[1].toObject()), bytes(current));
    EXPECT_EQ(partData(parts[2].toObject()), bytes(personal));
    const QString facts = QString::fromStdString(readFile(received / "1.json"));
    EXPECT_TRUE(facts.contains("hidden@example.net"));

    // The next window offers both addresses from their boxes' histories.
    driver.onShow<MailWindow>([&](MailWindow& window) {
        const auto items = [](QComboBox* box) {
            QStringList all;
            for (int i = 0; i < box->count(); ++i)
                all << box->itemText(i);
            return all;
        };
        // Each box's history keeps the address sent to. The Bcc box lists it but starts empty, so
        // a hidden copy is never sent again by default.
        EXPECT_EQ(items(window.toBox()), QStringList{"site@example.com"});
        EXPECT_EQ(items(window.bccBox()), QStringList{"hidden@example.net"});
        EXPECT_TRUE(window.bccBox()->currentText().isEmpty());
        QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    });
    commands->Mail(QString());
    EXPECT_EQ(driver.pending(), 0);
}

TEST_F(SharingWindowsTest, AMissingOwnAddressKeepsTheWindowAndItsPackage) {
    settings.EmailAddress.clear();
    settings.SMTPserver = "127.0.0.1:1";
    settings.createZipInstaller = "Yes";
    const QString travel = collection("Travel");
    int preferencesOpened = 0;
    commands->hooks.openUserPreferences = [&] { ++preferencesOpened; };
    // The two "OK" answers are consumed in order: the first replies to the notice before the
    // installer dialog, the second to the notice raised by Send.
    answer("OK"); // make sure of the server and address
    driver.onShow<MailInstallerDialog>(
        [](MailInstallerDialog& dialog) { QTest::mouseClick(dialog.okButton(), Qt::LeftButton); });
    answer("OK"); // you need to enter your e-mail address
    bool packageKept = false;
    driver.onShow<MailWindow>([&](MailWindow& window) {
        QTest::keyClicks(window.toBox()->lineEdit(), "ann@example.com");
        QTest::mouseClick(window.sendButton(), Qt::LeftButton);
        // Checked right after Send: the failed send must keep the window open and the package
        // still in Temp.
        packageKept = window.isVisible() && QFileInfo::exists(temp + "Travel.zip");
        QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    });
    commands->PackageAndMail({addCardlinker(travel, "a.gif")}, "Travel");

    EXPECT_TRUE(packageKept);
    // Across this flow the preferences hook is expected to run exactly twice.
    EXPECT_EQ(preferencesOpened, 2);
    EXPECT_EQ(tempFiles(), QStringList()); // Cancel deleted the package
    EXPECT_EQ(driver.pending(), 0);
}

struct ListCase {
    const char* press; // "OK", "Close" or "Cancel"
    bool changed;
};

class AddressListTest : public ::testing::TestWithParam<ListCase> {};

// The editor starts with its cursor at the end of the given list, so Return and the typed address
// add a second line. OK or the Close entry return the edited text, and Cancel returns nothing.
TEST_P(AddressListTest, TheEditedListComesBackOnOkOrCloseOnly) {
    WindowDriver driver;
    driver.onShow<AddressListDialog>([](AddressListDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "bccListForm");
        EXPECT_EQ(dialog.editor()->textCursor().position(), dialog.editor()->toPlainText().size());
        QTest::keyClick(dialog.editor(), Qt::Key_Return);
        QTest::keyClicks(dialog.editor(), "b@example.org");
        const QString press = GetParam().press;
        if (press == "OK") QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        if (press == "Close") dialog.closeEntry()->trigger();
        if (press == "Cancel") QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    });
    const auto list = AddressListDialog::edit(AddressListKind::Bcc, "a@example.com");
    EXPECT_EQ(list.has_value(), GetParam().changed);
    if (list) {
        EXPECT_EQ(*list, "a@example.com\nb@example.org");
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, AddressListTest,
                         ::testing::Values(ListCase{"OK", true}, ListCase{"Close", true}, ListCase{"Cancel", false}));

} // namespace
