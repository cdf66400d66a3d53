/*
 * Tests building packages from the cardlinkers put on a PackageList: a self-extracting installer,
 * a zip, or an installer zipped afterwards, written beside the user's chosen file or into the temp
 * folder for mail. Each test fills the list, sets Settings and scripted answers, calls
 * BuildPackage through the fixture, then checks the result with the real unzip program, the dialog
 * calls and progress labels that were recorded, and what is left on disk. Cancelling and failing
 * are checked to leave neither output nor working files. The free functions that pick names,
 * package kinds and the installer program are tested without the fixture.
 */
#include "SharingFixture.h"

#include "sharing/installer/InstallerFile.h"
#include "sharing/packages/BuildPackage.h"
#include "sharing/packages/PackageMessages.h"

#include <QDir>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

class PackageTest : public SharingTest {
protected:
    Settings settings;
    PackageList list;
    ScriptedPackageDialogs packageDialogs;
    RecordingProgress progress;
    PackageSetup setup;
    QString x;

    void SetUp() override {
        SharingTest::SetUp();
        requireProgram("unzip", "unzip");
        setup.tempFolder = makeFolder(QString::fromStdString((home / "Temp").string()));
        setup.installerStub = CARDLINKER_INSTALLER_STUB;
        x = addCardlinker(collection("Travel"), "x.gif");
    }
    BuiltPackage build(PackageMode mode, const QString& name = QStringLiteral("x")) {
        // Passes every fixture part to BuildPackage, so changes a test makes to settings, setup or
        // the scripted answers take effect on the next build.
        return BuildPackage(list, mode, name, settings, setup, packageDialogs, progress);
    }
    void addX() { ASSERT_TRUE(list.add({x}, packageDialogs)); }
    QStringList tempFiles() const {
        // Hidden files and folders are listed as well, so a leftover working folder also counts as
        // something left behind.
        return QDir(setup.tempFolder)
            .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Sorted so that comparisons do not depend on the order the directory is read in.
    std::vector<std::string> outsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(outside.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Checks that `file` is stub + block for `name` + a zip holding exactly `entries`.
    void expectInstaller(const fs::path& file, const std::string& name,
                         const std::vector<std::string>& entries) {
        const std::string bytes = readFile(file);
        const std::string stub = readFile(setup.installerStub);
        // The file must go past the stub plus the whole 256-byte block, or there is no room for a
        // zip.
        ASSERT_GT(bytes.size(), stub.size() + 256);
        EXPECT_EQ(bytes.substr(0, stub.size()), stub);
        const std::string block = bytes.substr(stub.size(), 256);
        // The block opens with a fixed six-byte tag and then one byte holding the name's length;
        // for "x" that byte is 1.
        EXPECT_EQ(block.substr(0, 7), std::string("MPU\x05\x1f\x15", 6) + static_cast<char>(name.size()));
        // The 31 characters of the title and the 21-character marker come before the name; for "x"
        // this text fills bytes 7 through 59 of the block.
        EXPECT_EQ(block.substr(7, 31 + 21 + name.size()),
                  "Cardlinker Collection installer" + std::string(kInstallerMarker) + name);
        // Everything after the text is zero: for "x", 256 - 7 - 52 - 1 = 196 bytes.
        EXPECT_EQ(block.substr(7 + 52 + name.size()), std::string(256 - 7 - 52 - name.size(), '\0'));
        EXPECT_EQ(unzipNames(file), entries);
    }
};

TEST_F(PackageTest, OneCardlinkerWithDefaultSettingsIsAnInstaller) {
    addX();
    packageDialogs.packageFile = outText("x_installer.exe");

    const BuiltPackage built = build(PackageMode::Package);

    // With default settings the save dialog proposes name_installer.exe and nothing else is asked.
    EXPECT_EQ(packageDialogs.calls, QStringList{"package file x_installer.exe"});
    ASSERT_EQ(built.status, PackageStatus::Built);
    EXPECT_EQ(built.path, outText("x_installer.exe"));
    EXPECT_EQ(built.size, static_cast<qint64>(fs::file_size(out("x_installer.exe"))));
    expectInstaller(out("x_installer.exe"), "x", {"x.gif"});
    // unzip reads the archive after the stub and block, and the stored entry must match the
    // cardlinker byte for byte.
    EXPECT_EQ(runProgram("unzip", {"-p", out("x_installer.exe").string(), "x.gif"}).out, bytes(x));
    EXPECT_EQ(progress.labels, QStringList{message::CreatingInstaller});
    // Each open was matched by a close, so the progress window does not stay open.
    EXPECT_EQ(progress.openCount, 0);
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_TRUE(tempFiles().isEmpty());
}

struct VariantCase {
    const char* label;
    PackageMode mode;
    // A pointer to member, so one case can switch on any single Settings field.
    std::string Settings::*setting; // set to "Yes"; nothing for the defaults
    QString proposed;               // what the save dialog proposes (Package mode)
    QString written;                // the file built: in outside (Package) or Temp (Mail)
    std::vector<std::string> entries;
    QString label_;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << c.label;
}

class PackageVariantTest : public PackageTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(PackageVariantTest, SettingsChooseTheFileAndItsContent) {
    const VariantCase& c = GetParam();
    // Only the named setting becomes "Yes"; the default mail case leaves every setting as it is.
    if (c.setting) settings.*c.setting = "Yes";
    addX();
    packageDialogs.packageFile = outText(c.proposed.toStdString());

    const BuiltPackage built = build(c.mode);

    ASSERT_EQ(built.status, PackageStatus::Built);
    // outText("") ends in a separator, so appending the file name gives the full path.
    const QString folder = c.mode == PackageMode::Mail ? setup.tempFolder : outText("");
    EXPECT_EQ(built.path, folder + c.written);
    EXPECT_EQ(packageDialogs.calls,
              c.mode == PackageMode::Mail ? QStringList{} : QStringList{"package file " + c.proposed});
    EXPECT_EQ(unzipNames(toFsPath(built.path)), c.entries);
    EXPECT_EQ(progress.labels, QStringList{c.label_});
    // Only the package itself is left: no intermediate installer, no working files.
    const QStringList left = tempFiles();
    // A Mail build stays in the temp folder, so exactly that one file remains there.
    EXPECT_EQ(left, c.mode == PackageMode::Mail ? QStringList{c.written} : QStringList{});
    // When the zip holds an installer, it is extracted and checked as a complete installer as
    // well.
    if (c.entries.front().ends_with(".exe")) {
        ASSERT_EQ(
            runProgram("unzip", {"-o", "-d", outside.path().string(), built.path.toStdString()}).exitCode, 0);
        expectInstaller(out(c.entries.front()), "x", {"x.gif"});
    }
}

// Five cases: mail names use a space ("x installer.exe") and package proposals an underscore, and
// in every case with a zip the progress label follows whether an installer is built first.
INSTANTIATE_TEST_SUITE_P(Variants, PackageVariantTest,
                         ::testing::Values(VariantCase{"package zip",
                                                       PackageMode::Package,
                                                       &Settings::zipInstaller,
                                                       "x_installer.zip",
                                                       "x_installer.zip",
                                                       {"x.gif"},
                                                       message::CreatingZip},
                                           VariantCase{"package zip after",
                                                       PackageMode::Package,
                                                       &Settings::zipInstallerAfter,
                                                       "x_installer.zip",
                                                       "x_installer.zip",
                                                       {"x_installer.exe"},
                                                       message::CreatingInstaller},
                                           VariantCase{"mail installer",
                                                       PackageMode::Mail,
                                                       nullptr,
                                                       "",
                                                       "x installer.exe",
                                                       {"x.gif"},
                                                       message::CreatingInstaller},
                                           VariantCase{"mail zip",
                                                       PackageMode::Mail,
                                                       &Settings::createZipInstaller,
                                                       "",
                                                       "x.zip",
                                                       {"x.gif"},
                                                       message::CreatingZip},
                                           VariantCase{"mail zip after",
                                                       PackageMode::Mail,
                                                       &Settings::zipAfterInstaller,
                                                       "",
                                                       "x installer.exe.zip",
                                                       {"x installer.exe"},
                                                       message::CreatingInstaller}));

TEST_F(PackageTest, ProtectedPackageOpensOnlyWithItsPassword) {
    settings.passwordProtectPackage = "Yes";
    settings.zipInstaller = "Yes";
    settings.compressionPackage = "Yes";
    addX();
    // The password mixes a non-ASCII letter with '|' characters, so it must reach the zip writer
    // unchanged.
    packageDialogs.packagePassword = "Zürich |x|x|";
    packageDialogs.packageFile = outText("p.zip");

    ASSERT_EQ(build(PackageMode::Package).status, PackageStatus::Built);

    // The password is asked before the save dialog, and the proposed name comes from the settings,
    // not from the answer prepared for the dialog.
    EXPECT_EQ(packageDialogs.calls, (QStringList{"package password", "package file x_installer.zip"}));
    const std::string password = packageDialogs.packagePassword->toStdString();
    const ProgramRun right = runProgram("unzip", {"-P", password, "-p", out("p.zip").string(), "x.gif"});
    EXPECT_EQ(right.out, bytes(x));
    // Without the password, unzip cannot extract the entry.
    EXPECT_NE(runProgram("unzip", {"-p", out("p.zip").string(), "x.gif"}).exitCode, 0);
    // compressionPackage "Yes" gives level 1, which unzip lists as fast deflate.
    EXPECT_NE(runProgram("unzip", {"-v", out("p.zip").string()}).out.find("Defl:F"), std::string::npos);
}

TEST_F(PackageTest, CancelAnywhereLeavesNothing) {
    settings.passwordProtectPackage = "Yes";
    // Forty cardlinkers with distinct names c0.gif to c39.gif, each padded by 4000; every add must
    // succeed.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(list.add({addCardlinker(collection("Big"), QStringLiteral("c%1.gif").arg(i), 4000)},
                             packageDialogs));
    const QStringList paths = list.entries();

    // The password prompt closed: nothing else is asked.
    EXPECT_EQ(build(PackageMode::Package).status, PackageStatus::Cancelled);
    EXPECT_EQ(packageDialogs.calls, QStringList{"package password"});

    // The save dialog cancelled.
    packageDialogs.packagePassword = "pw";
    // The password is answered now, but packageFile still has no value, so the save dialog counts
    // as cancelled.
    EXPECT_EQ(build(PackageMode::Package).status, PackageStatus::Cancelled);

    // "Cancel" in the progress window, in every kind of build.
    progress.cancelAt = 30;
    packageDialogs.packageFile = outText("c_installer.exe");
    using Setting = std::string Settings::*;
    // The empty pointer runs the default installer build; the other two run the zip and zip-after
    // builds.
    for (Setting setting : {Setting{}, &Settings::zipInstaller, &Settings::zipInstallerAfter}) {
        if (setting) settings.*setting = "Yes";
        // Each build starts from the same forty entries.
        list.clear();
        list.add(paths, packageDialogs);
        // Without clearing, a percent of 30 or more left from the previous build would make
        // cancelRequested true before the new build reports anything.
        progress.percents.clear();
        EXPECT_EQ(build(PackageMode::Package).status, PackageStatus::Cancelled);
        // Set back to "No" so only one zip setting is "Yes" during each build.
        if (setting) settings.*setting = "No";
    }
    list.clear();
    list.add(paths, packageDialogs);
    EXPECT_EQ(build(PackageMode::Mail, "c").status, PackageStatus::Cancelled);

    EXPECT_TRUE(outsideFiles().empty());
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
    EXPECT_EQ(progress.openCount, 0);
}

TEST_F(PackageTest, FailuresAreToldAndLeaveNothing) {
    addX();
    // A copy of the one-entry list, put back before each later build.
    const PackageList full = list;
    // With no stub path, the installer cannot be built, and the message names zipsfx32.bin.
    setup.installerStub.clear();
    packageDialogs.packageFile = outText("x_installer.exe");
    EXPECT_EQ(build(PackageMode::Package).status, PackageStatus::Failed);

    setup.installerStub = CARDLINKER_INSTALLER_STUB;
    list = full;
    // The save target is in a folder that does not exist.
    packageDialogs.packageFile = outText("no such folder/x_installer.exe");
    EXPECT_EQ(build(PackageMode::Package).status, PackageStatus::Failed);

    list = full;
    // The cardlinker itself is gone, so reading it fails and the message names x.gif.
    QFile::remove(x);
    EXPECT_EQ(build(PackageMode::Mail).status, PackageStatus::Failed);

    // Each of the three failures showed exactly one message, and each begins with the
    // packageNotBuilt prefix.
    const QStringList shown = packageDialogs.questions.texts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].contains("zipsfx32.bin")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("no such folder")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("x.gif")) << shown[2].toStdString();
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith(message::packageNotBuilt({}))) << text.toStdString();
    EXPECT_TRUE(outsideFiles().empty());
    EXPECT_TRUE(tempFiles().isEmpty());
    EXPECT_EQ(progress.openCount, 0);
}

TEST_F(PackageTest, MailPackageNamesWithFolderPartsStayInTheTempFolder) {
    settings.createZipInstaller = "Yes";
    writeFile(home / "Escaped.zip", "kept");
    // '/' and '\' become '-' and surrounding spaces are dropped; "../Escaped" gives
    // "..-Escaped.zip" inside home/Temp, while an escape would have replaced home/Escaped.zip.
    for (const auto& [name, file] :
         {std::pair{"../Escaped", "..-Escaped.zip"}, std::pair{"Trip 24/12/26", "Trip 24-12-26.zip"},
          std::pair{" Back\\slash ", "Back-slash.zip"}}) {
        list.clear();
        addX();
        const BuiltPackage built = build(PackageMode::Mail, QString::fromUtf8(name));
        ASSERT_EQ(built.status, PackageStatus::Built) << name;
        EXPECT_EQ(built.path, setup.tempFolder + file) << name;
        EXPECT_EQ(unzipNames(toFsPath(built.path)), std::vector<std::string>{"x.gif"}) << name;
        // Removed so that the temp folder is empty once the loop ends.
        QFile::remove(built.path);
    }
    EXPECT_EQ(readFile(home / "Escaped.zip"), "kept");
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
}

TEST_F(PackageTest, ASecondFileOfTheSameNameAbortsThePackage) {
    // "X.GIF" differs from x.gif only in case, and the list treats the two as the same name.
    const QString other = addCardlinker(collection("Other"), "X.GIF");
    const QString y = addCardlinker(collection("Other"), "y.gif");

    EXPECT_TRUE(list.add({x}, packageDialogs));
    // y is added before other is refused, so the list keeps x and y and becomes aborted.
    EXPECT_FALSE(list.add({y, other}, packageDialogs));
    EXPECT_FALSE(
        list.add({addCardlinker(collection("Third"), "z.gif")}, packageDialogs)); // later windows add nothing

    EXPECT_TRUE(list.aborted());
    EXPECT_EQ(list.entries(), (QStringList{x, y}));
    // The message separates its parts with "\n\r" pairs and names the refused file as it was
    // given.
    EXPECT_EQ(
        packageDialogs.questions.texts(),
        QStringList{
            "You cannot add a file with the same name twice. A file with the name -\n\r\n\rX.GIF\n\r\n\r"
            "...has already been added to the package!\n\r\n\rAborting package creation..."});
    list.clear();
    EXPECT_FALSE(list.aborted());
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(list.add({other}, packageDialogs)); // a new package starts from nothing
}

TEST_F(PackageTest, OneShotPrefixGoesInFrontOfBareNames) {
    const QString travel = folders.collectionsRoot + "Travel/";
    // A bare name; the prefix set next is put in front of it in only the next archivePaths call.
    list.add({"x.gif"}, packageDialogs);
    list.setPrefixOnce(travel);
    EXPECT_EQ(list.archivePaths(), QStringList{travel + "x.gif"});
    EXPECT_EQ(list.archivePaths(), QStringList{"x.gif"});
}

TEST(PackageRulesTest, ProposedNames) {
    Settings s;
    // Defaults give an installer; either zip setting gives a .zip proposal.
    EXPECT_EQ(ProposedPackageFileName("x", s), "x_installer.exe");
    s.zipInstaller = "Yes";
    EXPECT_EQ(ProposedPackageFileName("x", s), "x_installer.zip");
    s.zipInstaller = "No";
    s.zipInstallerAfter = "Yes";
    EXPECT_EQ(ProposedPackageFileName("x", s), "x_installer.zip");

    // Folders and one trailing .zip or .exe (any case) are dropped, then a trailing "_installer";
    // "(2)" and a space before "installer" stop that, and "a.zip.zip" loses only one extension.
    for (const auto& [dropped, proposed] :
         {std::pair{"/in/Travel_installer.zip", "Travel"}, std::pair{"Travel.zip", "Travel"},
          std::pair{"Travel_installer (2).zip", "Travel_installer (2)"}, std::pair{"Travel.ZIP", "Travel"},
          std::pair{"Travel_installer.exe", "Travel"}, std::pair{"Travel installer.exe", "Travel installer"},
          std::pair{"a.zip.zip", "a.zip"}})
        EXPECT_EQ(ProposedCollectionName(dropped), proposed) << dropped;

    EXPECT_EQ(PackageNameForCardlinker("/c/Travel/x.gif"), "x");
    EXPECT_EQ(PackageNameForFolder("/c/Travel/Europe/"), "Europe");
    // The date is written month-day-year with two digits each in the given locale.
    EXPECT_EQ(CompoundCollectionName(QDate(2003, 12, 24), QLocale(QLocale::English, QLocale::UnitedStates)),
              "Compound collection 12-24-03");
    // The chosen zip's stem, with .exe, placed in the temp folder.
    EXPECT_EQ(TempInstallerPathFor("/t/", "/home/u/x_installer.zip"), "/t/x_installer.exe");
    EXPECT_EQ(MailInstallerPath("/t/", "x"), "/t/x installer.exe");
    EXPECT_EQ(MailZipPath("/t/", "x"), "/t/x.zip");
}

TEST(PackageRulesTest, EachZipPairHoldsAtMostOneYes) {
    for (PackageMode mode : {PackageMode::Package, PackageMode::Mail}) {
        Settings s;
        // SetZipChoice sets one choice of the mode's pair; setting the other choice later clears
        // this one.
        SetZipChoice(s, mode, ZipChoice::ZipInstead, true);
        EXPECT_EQ(KindOfPackage(mode, s), PackageKind::Zip);
        EXPECT_EQ(ProgressLabel(mode, s), message::CreatingZip);
        SetZipChoice(s, mode, ZipChoice::ZipAfterInstaller, true);
        EXPECT_EQ(KindOfPackage(mode, s), PackageKind::InstallerThenZip);
        EXPECT_EQ(ProgressLabel(mode, s), message::CreatingInstaller);
        SetZipChoice(s, mode, ZipChoice::ZipAfterInstaller, false);
        EXPECT_EQ(KindOfPackage(mode, s), PackageKind::Installer);
        // Mail and Package each have their own pair of settings fields.
        const auto& [instead, after] = mode == PackageMode::Package
                                           ? std::pair{s.zipInstaller, s.zipInstallerAfter}
                                           : std::pair{s.createZipInstaller, s.zipAfterInstaller};
        EXPECT_EQ(instead, "No");
        EXPECT_EQ(after, "No");
    }
    Settings s;
    SetZipChoice(s, PackageMode::Mail, ZipChoice::ZipInstead, true);
    // A Mail choice leaves the Package pair at its defaults, so Package still builds an installer.
    EXPECT_EQ(KindOfPackage(PackageMode::Package, s), PackageKind::Installer); // the other pair is untouched
    // Compression is level 0 unless compressionPackage is "Yes", which gives level 1.
    EXPECT_EQ(PackageCompressionLevel(s), 0);
    s.compressionPackage = "Yes";
    EXPECT_EQ(PackageCompressionLevel(s), 1);
}

// The program folder's own Modules first (any case), else the one installed beside the program: for
// this test program, the build's Modules folder.
TEST_F(PackageTest, InstallerProgramIsFoundInTheModulesFolders) {
    const fs::path modules = home / "Modules";
    fs::create_directories(modules);
    // /proc/self/exe resolves to the running test program on Linux, so this is the Modules folder
    // beside it.
    const fs::path beside = fs::read_symlink("/proc/self/exe").parent_path() / "Modules" / "zipsfx32.bin";
    ASSERT_TRUE(fs::is_regular_file(beside)) << "the build puts the installer program there";
    EXPECT_EQ(FindInstallerStub(modules), beside);
    // An upper-case copy in the home Modules folder now wins over the one beside the program.
    writeFile(modules / "ZIPSFX32.BIN", "stub");
    EXPECT_EQ(FindInstallerStub(modules), modules / "ZIPSFX32.BIN");
}

} // namespace
