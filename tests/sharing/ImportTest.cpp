/*
 * Drives ImportPackage and ImportPackageInto end to end on real zips and on program-built
 * installers in a temporary home. Every dialog is answered from a script, and each question,
 * dialog call, listener event and deletion is recorded. The cases cover choosing or creating the
 * target collection, zip passwords, name clashes, entries that are not plain cardlinkers,
 * unsupported files and the expansion limit, and every import must leave the temp folder empty.
 * ReceivedPackageTest first builds packages with BuildPackage, then installs them in-process, by
 * running the installer itself, or through InstallationWatch noticing such a run.
 */
#include "SharingFixture.h"

#include "collections/store/StoreMessages.h"
#include "core/Registry.h"
#include "sharing/installer/InstallerFile.h"
#include "sharing/packages/BuildPackage.h"
#include "sharing/packages/ImportPackage.h"
#include "sharing/packages/InstallationWatch.h"
#include "sharing/packages/PackageMessages.h"
#include "sharing/zip/ZipWriter.h"

#include <QDir>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// Keeps the listener calls as text in arrival order, so tests check both which notices came and
// their sequence.
class RecordingImportListener final : public ImportListener {
public:
    void collectionCreated(const QString& folder) override { events.append("created " + folder); }
    void cardlinkersImported(const QString& folder) override { events.append("imported " + folder); }
    void addToRemote(const QString& folder) override { events.append("remote " + folder); }
    QStringList events;
};

class ImportTest : public SharingTest {
protected:
    ScriptedPackageDialogs packageDialogs;
    RecordingProgress progress;
    RecordingImportListener importListener;
    RecordFileReader cardlinkers{testKeys()};
    QStringList deleted;
    // A replacement must go through this deleter: it records the file name and reports success
    // only when the store answers Deleted.
    ImportServices services{packageDialogs, progress, cardlinkers,
                            [this](const QString& path) {
                                deleted.append(fileNameOf(path));
                                return store.DeleteCardlinkerFile(path, true) == DeleteOutcome::Deleted;
                            },
                            importListener};
    ImportSetup setup;
    QString travel;

    void SetUp() override {
        SharingTest::SetUp();
        setup.collectionsRoot = folders.collectionsRoot;
        // The temp folder lies inside the test home so that tempIsEmpty can confirm, after each
        // import, that nothing extracted was left behind.
        setup.tempFolder = makeFolder(QString::fromStdString((home / "Temp").string()));
        travel = folders.collectionsRoot + "Travel/";
    }
    // A zip of real cardlinkers made outside, named as they are in the archive.
    QString packageOf(const std::string& file, const std::vector<std::string>& names,
                      const std::string& password = {}) {
        std::vector<ZipInput> inputs;
        for (const auto& name : names)
            inputs.push_back({outsideCardlinker(name, static_cast<int>(inputs.size()) * 70), name});
        ZipWriteOptions options;
        options.password = password;
        EXPECT_TRUE(WriteZip(out(file), inputs, options).ok());
        return outText(file);
    }
    bool tempIsEmpty() const { return fs::is_empty(toFsPath(setup.tempFolder)); }
};

TEST_F(ImportTest, NewCollectionIsProposedCreatedAndOfferedToTheRemote) {
    const QString dropped = packageOf("Travel_installer.zip", {"a.gif", "b.gif"});
    // The first Yes agrees to create the missing Travel collection, and the second answers the
    // remote question that follows a new collection.
    packageDialogs.questions.plan({"Yes", "Yes"});

    const ImportOutcome outcome = ImportPackage(dropped, setup, services);

    ASSERT_EQ(outcome.status, ImportStatus::Installed);
    EXPECT_EQ(outcome.installed, 2);
    EXPECT_TRUE(outcome.createdCollection);
    EXPECT_EQ(filesIn(travel), (QStringList{"a.gif", "b.gif"}));
    EXPECT_EQ(bytes(travel + "b.gif"), readFile(out("b.gif")));
    // The proposed name is the zip name without its _installer ending, and the question breaks its
    // lines with \n\r twice.
    EXPECT_EQ(packageDialogs.questions.texts(),
              (QStringList{
                  "The proposed collection name does not exist. Would you like to create it and then install "
                  "to this collection?\n\r\n\rTravel",
                  message::AddToRemote}));
    EXPECT_EQ(packageDialogs.questions.asked[0].buttons, (QStringList{"Yes", "No, change"}));
    // Creation is reported first, then the import, then the remote offer.
    EXPECT_EQ(importListener.events,
              (QStringList{"created " + travel, "imported " + travel, "remote " + travel}));
    EXPECT_EQ(progress.labels, QStringList{message::Importing});
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, ExistingCollectionOrAnotherChosenOne) {
    collection("Travel");
    const QString europe = collection("Europe");
    const QString dropped = packageOf("Travel.zip", {"a.gif"});

    // The same zip is imported three times: into the existing Travel, then into a collection
    // picked after No, change, then with no collection picked, which cancels.
    packageDialogs.questions.plan({"Yes"});
    EXPECT_EQ(ImportPackage(dropped, setup, services).installed, 1);
    EXPECT_EQ(packageDialogs.questions.texts(),
              QStringList{"Would you like to extract to this collection?\n\r\n\rTravel"});

    packageDialogs.questions.plan({"No, change"});
    packageDialogs.collection = europe;
    const ImportOutcome changed = ImportPackage(dropped, setup, services);
    EXPECT_EQ(changed.folder, europe);
    EXPECT_EQ(filesIn(europe), QStringList{"a.gif"});
    EXPECT_EQ(packageDialogs.calls, QStringList{"collection zip"});
    EXPECT_FALSE(changed.createdCollection); // no remote question for a collection that was there

    packageDialogs.questions.plan({"No, change"});
    packageDialogs.collection.reset();
    EXPECT_EQ(ImportPackage(dropped, setup, services).status, ImportStatus::Cancelled);
    // The single No, change answer was asked for and used up before the cancel.
    EXPECT_TRUE(packageDialogs.questions.allAnswersUsed());
}

TEST_F(ImportTest, DeclinedNewCollectionIsNeverCreated) {
    const QString dropped = packageOf("Travel.zip", {"a.gif"}, "pw");
    // Yes agrees to create Travel, but no zip password is scripted, so the import stops at the
    // password dialog.
    packageDialogs.questions.plan({"Yes"});

    EXPECT_EQ(ImportPackage(dropped, setup, services).status, ImportStatus::Cancelled); // no password given

    // Cancelling at the password leaves neither a Travel folder nor any listener event.
    EXPECT_FALSE(QFileInfo::exists(travel));
    EXPECT_EQ(packageDialogs.calls, QStringList{"zip password"});
    EXPECT_TRUE(importListener.events.isEmpty());
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, OnlyPlainGifEntriesThatAreCardlinkersAreInstalled) {
    const fs::path picture = outsideCardlinker("source.gif");
    writeFile(out("plain.gif"), makeGif(40, 40)); // a picture, but no cardlinker
    // Entries are given as name=source. Besides good.gif there is a name with .., one in a
    // subfolder, link.gif written with a link: prefix and /etc/passwd as its source, a GIF that is
    // no cardlinker, and a text file.
    makeZipWithPython(out("Mixed.zip"),
                      {"../evil.gif=" + picture.string(), "sub/x.gif=" + picture.string(),
                       "link:link.gif=/etc/passwd", "good.gif=" + picture.string(),
                       "plain.gif=" + out("plain.gif").string(), "notes.txt=" + picture.string()});
    collection("Mixed");
    packageDialogs.questions.plan({"Yes"});

    const ImportOutcome outcome = ImportPackage(outText("Mixed.zip"), setup, services);

    EXPECT_EQ(outcome.installed, 1);
    // Only one entry is installed; three are counted in skippedUnsafe, and the closing notice
    // reports that same count.
    EXPECT_EQ(outcome.skippedUnsafe, 3);
    EXPECT_EQ(filesIn(folders.collectionsRoot + "Mixed/"), QStringList{"good.gif"});
    // Listing hidden entries as well shows that nothing but good.gif landed in the folder.
    EXPECT_EQ(QDir(folders.collectionsRoot + "Mixed/")
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"good.gif"});
    // The .. entry must not reach the collections root either.
    EXPECT_FALSE(fs::exists(home / "Cardlinkers/Collections/evil.gif"));
    EXPECT_EQ(packageDialogs.questions.texts().last(), message::entriesNotInstalled(3));
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, ProtectedZipAsksForItsPassword) {
    const QString dropped = packageOf("Travel.zip", {"a.gif"}, "right");
    collection("Travel");

    packageDialogs.questions.plan({"Yes"});
    packageDialogs.zipPassword = "wrong";
    // A wrong password refuses the whole import with its own notice and installs nothing; the next
    // import asks again and succeeds.
    EXPECT_EQ(ImportPackage(dropped, setup, services).status, ImportStatus::Refused);
    EXPECT_EQ(packageDialogs.questions.texts().last(), "Wrong password entered!");
    EXPECT_TRUE(filesIn(travel).isEmpty());

    packageDialogs.questions.plan({"Yes"});
    packageDialogs.zipPassword = "right";
    EXPECT_EQ(ImportPackage(dropped, setup, services).installed, 1);
    EXPECT_EQ(packageDialogs.calls, (QStringList{"zip password", "zip password"}));
    EXPECT_TRUE(tempIsEmpty());
}

// A zip whose first entry is plain and whose next one is protected: the password is asked all the same.
TEST_F(ImportTest, PasswordIsAskedWhenAnyEntryIsProtected) {
    requireProgram("zip", "zip");
    outsideCardlinker("plain.gif");
    outsideCardlinker("secret.gif", 70);
    const std::string archive = out("Travel.zip").string();
    // -j stores bare names. The first entry goes in without a password, and the second, added to
    // the same archive, is protected with -P.
    ASSERT_EQ(runProgram("zip", {"-q", "-j", archive, out("plain.gif").string()}).exitCode, 0);
    const std::string secret = out("secret.gif").string();
    ASSERT_EQ(runProgram("zip", {"-q", "-j", "-P", "right", archive, secret}).exitCode, 0);
    collection("Travel");
    packageDialogs.questions.plan({"Yes"});
    packageDialogs.zipPassword = "right";

    EXPECT_EQ(ImportPackage(outText("Travel.zip"), setup, services).installed, 2);

    // One password dialog serves the whole archive, even though its first entry needs none.
    EXPECT_EQ(packageDialogs.calls, QStringList{"zip password"});
    EXPECT_EQ(filesIn(travel), (QStringList{"plain.gif", "secret.gif"}));
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, ClashesAskWithFourButtonsAndNoToAllChangesNothing) {
    collection("Travel");
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        addFile(travel, name, "already here");
    const QString dropped = packageOf("Travel.zip", {"a.gif", "b.gif", "c.gif"});
    // Yes accepts Travel, and No To All at the first clash keeps all three existing files.
    packageDialogs.questions.plan({"Yes", "No To All"});

    const ImportOutcome outcome = ImportPackage(dropped, setup, services);

    EXPECT_EQ(outcome.installed, 0);
    // With three clashes the question offers four buttons, while the single clash in the next test
    // offers only Yes and No.
    EXPECT_EQ(packageDialogs.questions.asked.back().buttons,
              (QStringList{"Yes", "Yes To All", "No", "No To All"}));
    EXPECT_EQ(packageDialogs.questions.texts().back(),
              "File a.gif already exists.\n\r\n\rDo you want to replace it?");
    for (const char* name : {"a.gif", "b.gif", "c.gif"})
        EXPECT_EQ(bytes(travel + name), "already here");
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, ReplacingGoesThroughTheProgramsDelete) {
    collection("Travel");
    // A.GIF clashes with the incoming a.gif although the case differs.
    addFile(travel, "A.GIF", "already here");
    const QString dropped = packageOf("Travel.zip", {"a.gif", "b.gif"});
    packageDialogs.questions.plan({"Yes", "Yes"});

    EXPECT_EQ(ImportPackage(dropped, setup, services).installed, 2);

    EXPECT_EQ(packageDialogs.questions.asked.back().buttons, (QStringList{"Yes", "No"}));
    // The existing file is removed through the services deleter, and the package's a.gif, with its
    // own bytes, takes its place.
    EXPECT_EQ(deleted, QStringList{"A.GIF"});
    EXPECT_EQ(filesIn(travel), (QStringList{"a.gif", "b.gif"}));
    EXPECT_EQ(bytes(travel + "a.gif"), readFile(out("a.gif")));
}

TEST_F(ImportTest, WhatIsNoPackageOfOursGetsTheUnsupportedFormatNotice) {
    // A file starting MZ, a file starting PK that is no zip, and a real zip named .exe must all be
    // refused alike.
    writeFile(out("setup.exe"), "MZ this is some program");
    writeFile(out("broken.zip"), "PK but not really");
    packageOf("zip-named.exe", {"a.gif"});

    for (const char* name : {"setup.exe", "broken.zip", "zip-named.exe"}) {
        EXPECT_EQ(ImportPackage(outText(name), setup, services).status, ImportStatus::Refused) << name;
        EXPECT_EQ(packageDialogs.questions.texts().last(), message::UnsupportedFormat);
    }
    // Three questions in all, one notice per file, so no target question came before any refusal.
    EXPECT_EQ(packageDialogs.questions.asked.size(), 3u); // no question about a target
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, PackagesThatExpandTooFarAreRefused) {
    const QString dropped = packageOf("Travel.zip", {"a.gif", "b.gif"});
    // The limit is a.gif's size plus 10 bytes, less than both entries need together; the refusal
    // notice names that limit.
    setup.expansionLimit = fs::file_size(out("a.gif")) + 10;
    collection("Travel");
    packageDialogs.questions.plan({"Yes"});

    EXPECT_EQ(ImportPackage(dropped, setup, services).status, ImportStatus::Refused);
    EXPECT_EQ(packageDialogs.questions.texts().last(), message::packageTooLarge(setup.expansionLimit));
    EXPECT_TRUE(filesIn(travel).isEmpty());
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ImportTest, PreviewWindowImportsIntoItsOwnFolderWithoutAsking) {
    const QString europe = collection("Europe");
    const QString dropped = packageOf("Travel.zip", {"a.gif"});

    // The folder is given, so nothing is asked and only the imported event is raised, with no
    // created or remote event.
    const ImportOutcome outcome = ImportPackageInto(dropped, europe, setup, services);

    EXPECT_EQ(outcome.installed, 1);
    EXPECT_EQ(filesIn(europe), QStringList{"a.gif"});
    EXPECT_TRUE(packageDialogs.questions.asked.empty());
    EXPECT_EQ(importListener.events, QStringList{"imported " + europe});
}

// Packages made by the program, as they arrive by mail.
class ReceivedPackageTest : public ImportTest {
protected:
    Settings settings;

    // Builds a package from cardlinkers made outside, passing 0, 90 and so on by position. A
    // nonempty password turns on password protection in the settings and is what the package
    // dialog supplies. The built path is returned.
    QString made(PackageMode mode, const fs::path& stub, const std::string& password = {},
                 const std::vector<std::string>& names = {"x.gif", "y.gif"}) {
        PackageList list;
        for (size_t i = 0; i < names.size(); ++i)
            list.add({QString::fromStdString(outsideCardlinker(names[i], static_cast<int>(i) * 90).string())},
                     packageDialogs);
        settings.passwordProtectPackage = password.empty() ? "No" : "Yes";
        packageDialogs.packagePassword = QString::fromStdString(password);
        const PackageSetup packageSetup{makeFolder(outText("work")), stub};
        const BuiltPackage built =
            BuildPackage(list, mode, "Travel", settings, packageSetup, packageDialogs, progress);
        EXPECT_EQ(built.status, PackageStatus::Built);
        return built.path;
    }
    void expectInstalledIn(const QString& folder) {
        EXPECT_EQ(filesIn(folder), (QStringList{"x.gif", "y.gif"}));
        EXPECT_EQ(bytes(folder + "y.gif"), readFile(out("y.gif")));
    }
};

TEST_F(ReceivedPackageTest, InstallerIsInstalledInProcessWithoutRunningIt) {
    // A stub that would leave a mark if anything started it.
    const fs::path marker = outside / "stub-ran";
    // If anything started the stub, the script would create the marker file.
    writeFile(out("stub.sh"), "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    fs::permissions(out("stub.sh"), fs::perms::owner_all);
    const QString installer = made(PackageMode::Mail, out("stub.sh"));
    ASSERT_TRUE(installer.endsWith("Travel installer.exe"));
    // Yes creates the proposed collection, and No declines the remote offer.
    packageDialogs.questions.plan({"Yes", "No"});

    const ImportOutcome outcome = ImportPackage(installer, setup, services);

    EXPECT_EQ(outcome.status, ImportStatus::Installed);
    expectInstalledIn(folders.collectionsRoot + "Travel installer/");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(
        packageDialogs.questions.texts().first(),
        message::createCollectionForPackage("Travel installer")); // proposed from "Travel installer.exe"
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReceivedPackageTest, ZippedInstallerIsInstalledFromTheInstallerInside) {
    settings.zipAfterInstaller = "Yes";
    // With zipAfterInstaller the package becomes a zip that must hold only the installer.
    const QString zipped = made(PackageMode::Mail, CARDLINKER_INSTALLER_STUB, "pw");
    ASSERT_EQ(unzipNames(toFsPath(zipped)), std::vector<std::string>{"Travel installer.exe"});
    collection("Travel");
    // No, change with Travel picked installs into the existing collection.
    packageDialogs.questions.plan({"No, change"});
    packageDialogs.collection = travel;
    packageDialogs.zipPassword = "pw";

    EXPECT_EQ(ImportPackage(zipped, setup, services).installed, 2);
    expectInstalledIn(travel);
    EXPECT_EQ(packageDialogs.calls.filter("zip password").size(), 1); // the one password opens both
    EXPECT_TRUE(tempIsEmpty());
}

TEST_F(ReceivedPackageTest, SameInstallerRunByItsProgramOrDroppedOnOursInstallsTheSame) {
    const QString installer = made(PackageMode::Mail, CARDLINKER_INSTALLER_STUB);
    const TempDir recipient;
    fs::create_directories(recipient / "Cardlinkers/Collections");

    // Run as its own program with --home, the installer writes into that home's Travel collection.
    // It records the path, with a trailing slash, in the registry values of that home's Settings
    // folder.
    const ProgramRun run = runProgram(installer.toStdString(), {"--home", recipient.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const fs::path installed = recipient / "Cardlinkers/Collections/Travel";
    EXPECT_EQ(readFile(installed / "x.gif"), readFile(out("x.gif")));
    EXPECT_EQ(readFile(installed / "y.gif"), readFile(out("y.gif")));
    EXPECT_EQ(Registry::inSettingsFolder(recipient / "Settings")
                  .readString(kInstallerRegistryKey, kInstallerPathValue),
              installed.string() + "/");

    packageDialogs.questions.plan({"Yes", "No"});
    // Dropped on the program, the same installer is unpacked in-process into a collection proposed
    // from its file name.
    EXPECT_EQ(ImportPackage(installer, setup, services).installed, 2);
    expectInstalledIn(folders.collectionsRoot + "Travel installer/");
    EXPECT_FALSE(fs::exists(home / "Settings/Registry.ini")); // the in-process import starts no installer
}

// An installer the user runs while the program runs: the program notices it through the registry
// values and shows the collection as it shows a dropped package.
TEST_F(ReceivedPackageTest, InstallerRunBesideTheProgramIsNoticedWhenItEnds) {
    const QString installer = made(PackageMode::Mail, CARDLINKER_INSTALLER_STUB);
    const fs::path settingsFolder = home / "Settings";
    // The watch reads the installer values kept in the given Settings folder, and check reports
    // whether it has just dealt with a run.
    InstallationWatch watch({settingsFolder, folders.collectionsRoot, {}, 60000, 10},
                            packageDialogs.questions, importListener);
    watch.start();
    Registry registry = Registry::inSettingsFolder(settingsFolder);
    const auto install = [&](const std::vector<std::string>& arguments) {
        const ProgramRun run = runProgram(installer.toStdString(), arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return run.exitCode == 0;
    };
    const QString travelFolder = folders.collectionsRoot + "Travel/";

    EXPECT_FALSE(watch.check()); // nothing installed yet
    ASSERT_TRUE(install({"--home", home.path().string()}));
    // Travel already exists once the installer has run, so the only question the watch asks is the
    // remote offer, though the created event still reaches the listener.
    packageDialogs.questions.plan({"Yes"});
    EXPECT_TRUE(watch.check());
    EXPECT_EQ(importListener.events,
              (QStringList{"created " + travelFolder, "imported " + travelFolder, "remote " + travelFolder}));
    EXPECT_EQ(packageDialogs.questions.texts(), QStringList{message::AddToRemote});
    // After dealing with the run, check sets the path value to -.
    EXPECT_EQ(registry.readString(kInstallerRegistryKey, kInstallerPathValue), "-");
    expectInstalledIn(travelFolder);

    // Into a collection that was there already: no question.
    importListener.events.clear();
    // --replace Travel installs into the existing collection, so only the imported event follows
    // and no new question is asked.
    ASSERT_TRUE(install({"--home", home.path().string(), "--replace", "Travel"}));
    EXPECT_TRUE(watch.check());
    EXPECT_EQ(importListener.events, QStringList{"imported " + travelFolder});
    EXPECT_EQ(packageDialogs.questions.texts().size(), 1);

    // An installer that was killed leaves its running mark: the watch does not wait for it forever.
    // A folder outside the collections is reset and not shown.
    importListener.events.clear();
    // The same running mark is written twice, once with Travel's folder and once with a folder
    // outside the collections. Both checks return true and reset the path, but only Travel is
    // reported.
    for (const std::string& left : {travelFolder.toStdString(), outside.path().string() + "/"}) {
        registry.writeString(kInstallerRegistryKey, kInstallerValue, "Running 2147483000");
        registry.writeString(kInstallerRegistryKey, kInstallerPathValue, left);
        EXPECT_TRUE(watch.check());
        EXPECT_EQ(registry.readString(kInstallerRegistryKey, kInstallerPathValue), "-");
    }
    EXPECT_EQ(importListener.events, QStringList{"imported " + travelFolder});
}

// The limit holds for the whole import: the installer inside a zip and what it holds both count.
TEST_F(ReceivedPackageTest, ZippedInstallerCountsWithWhatItHoldsAgainstTheLimit) {
    settings.zipAfterInstaller = "Yes";
    const QString zipped = made(PackageMode::Mail, CARDLINKER_INSTALLER_STUB);
    // The zip's first entry is the installer; its size plus the sizes of both cardlinkers is
    // exactly what the import unpacks.
    const auto installerSize = ZipReader::open(toFsPath(zipped))->entries().front().size;
    const auto contentSize = fs::file_size(out("x.gif")) + fs::file_size(out("y.gif"));
    collection("Travel");

    for (const bool enough : {false, true}) {
        // One byte under that total refuses the import and leaves Travel empty, while the exact
        // total installs both files.
        setup.expansionLimit = installerSize + contentSize - (enough ? 0 : 1);
        packageDialogs.questions.plan({"No, change"});
        packageDialogs.collection = travel;
        const ImportOutcome outcome = ImportPackage(zipped, setup, services);
        EXPECT_EQ(outcome.status, enough ? ImportStatus::Installed : ImportStatus::Refused) << enough;
        EXPECT_EQ(filesIn(travel).size(), enough ? 2 : 0);
        EXPECT_TRUE(tempIsEmpty());
    }
}

// Names in other scripts, with the characters our own files use as separators, and a long one.
TEST_F(ReceivedPackageTest, NamesArriveUnchangedWhicheverWayThePackageIsInstalled) {
    // The | and ] characters and a name of over 200 characters must pass through the package
    // unchanged.
    const std::vector<std::string> names = {"Grüße |x|x|.gif", "日本語 ].gif",
                                            std::string(200, 'n') + "|z|z|.gif"};
    const QString installer = made(PackageMode::Mail, CARDLINKER_INSTALLER_STUB, {}, names);
    QStringList expected;
    for (const auto& name : names)
        expected.append(QString::fromStdString(name));
    expected.sort();

    const TempDir recipient;
    fs::create_directories(recipient / "Cardlinkers/Collections");
    const ProgramRun run = runProgram(installer.toStdString(), {"--home", recipient.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const QString installed =
        QString::fromStdString((recipient / "Cardlinkers/Collections/Travel/").string());
    EXPECT_EQ(filesIn(installed), expected);

    packageDialogs.questions.plan({"Yes", "No"});
    // The in-process import must give the same three names, and each file's bytes, as running the
    // installer did.
    EXPECT_EQ(ImportPackage(installer, setup, services).installed, 3);
    const QString imported = folders.collectionsRoot + "Travel installer/";
    EXPECT_EQ(filesIn(imported), expected);
    for (const auto& name : names)
        EXPECT_EQ(bytes(imported + QString::fromStdString(name)), readFile(out(name))) << name;
}

} // namespace
