/*
 * Tests the self-installing package: a 256-byte configuration block, the folder names an installer
 * may write to, and the file built by putting a stub program, that block and a zip one after
 * another. The InstallerConfig tests check encode and decode byte by byte. The CollectionName
 * tests check how outside text becomes a folder name or a relative path. The InstallerFileTest
 * fixture builds real installers with WriteZip and WriteInstallerFile, then runs them as child
 * processes. Each run gets a HOME under the test's outside folder, so the stub's folder lookup and
 * the registry it writes stay inside the test folders.
 */
#include "SharingFixture.h"

#include "core/Registry.h"
#include "sharing/installer/CollectionName.h"
#include "sharing/installer/InstallerFile.h"
#include "sharing/zip/ZipWriter.h"

#include <QFileInfo>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

// One char holding the given value, used to write the block's flag and length bytes by hand.
std::string byte(int value) {
    return std::string(1, static_cast<char>(value));
}

TEST(InstallerConfigTest, BlockIsLaidOutByteForByte) {
    const std::string block = InstallerConfig::forPackage("x").encode();

    // The caption is 31 bytes and the marker 21, matching the two length bytes after the flags
    // byte 5; the last length byte, 1, is the size of the package name "x".
    const std::string texts = "Cardlinker Collection installer" + std::string(kInstallerMarker) + "x";
    // Seven header bytes, then the three texts, then zero padding up to 256: here 256 - 7 - 53 =
    // 196 zero bytes.
    const std::string expected =
        "MPU" + byte(5) + byte(31) + byte(21) + byte(1) + texts + std::string(256 - 7 - texts.size(), '\0');
    EXPECT_EQ(block, expected);
    EXPECT_EQ(kInstallerMarker.size(), 21u);
    // Holds the marker to 17 uppercase hexadecimal characters, a dot and three uppercase letters,
    // so any edit to it must keep that shape.
    for (size_t i = 0; i < 17; ++i)
        EXPECT_TRUE(std::isxdigit(kInstallerMarker[i]) && !std::islower(kInstallerMarker[i])) << i;
    EXPECT_EQ(kInstallerMarker[17], '.');
    for (size_t i = 18; i < 21; ++i)
        EXPECT_TRUE(std::isupper(kInstallerMarker[i])) << i;
}

TEST(InstallerConfigTest, LongNamesAreCutAtACharacterBoundary) {
    std::string name;
    for (int i = 0; i < 100; ++i)
        name += "é"; // two bytes each: 200 bytes
    const InstallerConfig config = InstallerConfig::forPackage(name);
    // 197 is 256 minus the 7 header bytes, the 31-byte caption and the 21-byte marker.
    EXPECT_EQ(kInstallerNameRoom, 197u);
    // Cutting at 197 bytes would end inside the 99th two-byte character, so the name is cut back
    // to 196 bytes, 98 whole characters.
    EXPECT_EQ(config.packageName, name.substr(0, 196));

    const auto decoded = InstallerConfig::decode(config.encode());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->packageName, config.packageName);
    EXPECT_EQ(decoded->caption, kInstallerCaption);
    EXPECT_EQ(decoded->flags, 5);
}

TEST(InstallerConfigTest, OnlyOurBlockDecodes) {
    const std::string good = InstallerConfig::forPackage("Travel").encode();
    ASSERT_TRUE(InstallerConfig::decode(good));
    std::string otherMarker = good;
    // Byte 38 is the first marker byte, right after the 7 header bytes and the 31-byte caption;
    // 'Z' is no hexadecimal digit, so the marker can no longer match.
    otherMarker[7 + 31] = 'Z';
    std::string otherSignature = good;
    otherSignature[0] = 'N';
    std::string tooLong = good;
    // Byte 6 is the package name length; 7 + 31 + 21 + 250 runs past the 256-byte block, so decode
    // must refuse it, as it must a block one byte short or one that is all zeros.
    tooLong[6] = static_cast<char>(250);
    for (const auto& bad :
         {otherMarker, otherSignature, tooLong, good.substr(0, 255), std::string(256, '\0')})
        EXPECT_FALSE(InstallerConfig::decode(bad));
}

TEST(CollectionNameTest, OutsideNamesBecomeSafeFolders) {
    EXPECT_EQ(FolderNameFromText("Compound collection 24/12/2003"), "Compound collection 24-12-2003");
    EXPECT_EQ(FolderNameFromText(" ..\\x "), "..-x");
    EXPECT_EQ(FolderNameFromText(".."), "");
    EXPECT_EQ(FolderNameFromText("\n"), "");
    EXPECT_EQ(RelativeCollectionPath("Travel"), fs::path("Travel"));
    EXPECT_EQ(RelativeCollectionPath("Travel\\Europe"), fs::path("Travel/Europe"));
    for (const char* bad : {"", "..", "a\\..", "../x", "/abs", "a/b/c", "a\\", " x", "x\ny"})
        EXPECT_FALSE(RelativeCollectionPath(bad)) << bad;
}

// Builds installers from the stub built for the tests and runs them against the fixture's home
// folder.
class InstallerFileTest : public SharingTest {
protected:
    const fs::path stub = CARDLINKER_INSTALLER_STUB;

    // An installer carrying `names` (real cardlinkers), made as the program makes it.
    fs::path makeInstaller(const std::string& file, const std::string& packageName,
                           const std::vector<std::string>& names, const std::string& password = {}) {
        std::vector<ZipInput> inputs;
        for (const auto& name : names)
            inputs.push_back({outsideCardlinker(name, static_cast<int>(inputs.size()) * 50), name});
        ZipWriteOptions options;
        options.password = password;
        EXPECT_TRUE(WriteZip(out("payload.zip"), inputs, options).ok());
        std::string error;
        EXPECT_TRUE(WriteInstallerFile(stub, InstallerConfig::forPackage(packageName), out("payload.zip"),
                                       out(file), error))
            << error;
        // The payload zip is only an input; removing it leaves out() holding just the installer
        // and the cardlinker sources it was made from.
        fs::remove(out("payload.zip"));
        return out(file);
    }
    ProgramRun runInstaller(const fs::path& installer, const std::vector<std::string>& arguments,
                            const std::string& input = {}) {
        // With CARDLINKER_HOME and the XDG variables removed and HOME pointed at
        // outside/user-home, the installer can only find a program folder through --home or under
        // that home.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("CARDLINKER_HOME");
        environment.insert("HOME", QString::fromStdString((outside / "user-home").string()));
        environment.remove("XDG_DATA_HOME");
        environment.remove("XDG_CONFIG_HOME");
        return runProgram(installer.string(), arguments, input, environment);
    }
    std::vector<std::string> homeArguments() const { return {"--home", home.path().string()}; }
    // The registry the installer writes, read from the Settings folder of the test home.
    Registry registry() const { return Registry::inSettingsFolder(home / "Settings"); }
    std::optional<std::string> installerValue(std::string_view name) const {
        return registry().readString(kInstallerRegistryKey, name);
    }
};

TEST_F(InstallerFileTest, InstallerIsStubBlockAndZipWithOffsetsFromTheStart) {
    const fs::path installer = makeInstaller("x_installer.exe", "x", {"x.gif"});

    const std::string bytes = readFile(installer);
    const std::string stubBytes = readFile(stub);
    // The file must be the stub byte for byte, then the encoded block, then the zip's local-header
    // signature.
    EXPECT_EQ(bytes.substr(0, stubBytes.size()), stubBytes);
    EXPECT_EQ(bytes.substr(stubBytes.size(), 256), InstallerConfig::forPackage("x").encode());
    EXPECT_EQ(bytes.substr(stubBytes.size() + 256, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(unzipNames(installer), std::vector<std::string>{"x.gif"});
    // unzip -t must exit with 0, which holds only when the zip's offsets count from the start of
    // the whole file, stub and block included.
    EXPECT_EQ(runProgram("unzip", {"-t", installer.string()}).exitCode, 0);
    // The installer must come out executable: rwx for the owner and r-x for group and others.
    EXPECT_TRUE(fs::status(installer).permissions() ==
                (fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                 fs::perms::others_read | fs::perms::others_exec));

    // FindInstallerLayout must find the same split the bytes show: the stub size, the zip 256
    // bytes after it, and the decoded package name.
    const auto layout = FindInstallerLayout(installer);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->stubSize, stubBytes.size());
    EXPECT_EQ(layout->zipOffset, stubBytes.size() + 256);
    EXPECT_EQ(layout->config.packageName, "x");
}

TEST_F(InstallerFileTest, FilesWithoutTheLayoutAreNoInstallers) {
    const fs::path installer = makeInstaller("real.exe", "x", {"x.gif"});
    const std::string bytes = readFile(installer);
    // The zip's offset in the real installer; the block begins 256 bytes before it.
    const size_t zipStart = readFile(stub).size() + 256;

    ASSERT_TRUE(WriteZip(out("plain.zip"), {{outsideCardlinker("y.gif"), "y.gif"}}, {}).ok());
    writeFile(out("program.exe"), readFile(stub));
    writeFile(out("empty.exe"), "");
    std::string otherMarker = bytes;
    // Flips the low bit of the fourth marker character inside the block, so the marker is the only
    // part that differs from a working installer.
    otherMarker[zipStart - 256 + 7 + 31 + 3] ^= 1;
    writeFile(out("marker.exe"), otherMarker);
    // Dropping the last 30 bytes cuts off the zip's end-of-central-directory record.
    writeFile(out("cut.exe"), bytes.substr(0, bytes.size() - 30));
    writeFile(out("noprogram.exe"), bytes.substr(zipStart - 256)); // block and zip, nothing in front

    for (const char* name :
         {"plain.zip", "program.exe", "empty.exe", "marker.exe", "cut.exe", "noprogram.exe"})
        EXPECT_FALSE(FindInstallerLayout(out(name))) << name;
    // A file that does not exist and a directory give no layout either.
    EXPECT_FALSE(FindInstallerLayout(out("missing.exe")));
    EXPECT_FALSE(FindInstallerLayout(outside.path()));
}

TEST_F(InstallerFileTest, StubInstallsIntoAFreshProgramFolder) {
    const fs::path installer = makeInstaller("Travel_installer.exe", "Travel", {"x.gif", "y.gif"});

    const ProgramRun run = runInstaller(installer, homeArguments());

    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const QString travel = folders.collectionsRoot + "Travel/";
    EXPECT_EQ(filesIn(travel), (QStringList{"x.gif", "y.gif"}));
    EXPECT_EQ(bytes(travel + "x.gif"), readFile(out("x.gif")));
    // After an install the registry holds "Off" under kInstallerValue and the collection folder,
    // with its trailing slash, under kInstallerPathValue.
    EXPECT_EQ(installerValue(kInstallerValue), "Off");
    EXPECT_EQ(installerValue(kInstallerPathValue), travel.toStdString());
    EXPECT_NE(run.out.find("Installed 2 Cardlinker(s)"), std::string::npos) << run.out;
    // The installer works on copies in the home's Temp folder and must leave that folder empty.
    EXPECT_TRUE(fs::is_empty(home / "Temp")); // the working copies are gone
}

TEST_F(InstallerFileTest, StubFindsTheProgramFolderAsTheProgramDoes) {
    const fs::path installer = makeInstaller("i.exe", "Pack", {"x.gif"});
    // The place the stub looks when no --home is given: .local/share/cardlinker under HOME.
    const fs::path xdgHome = outside / "user-home/.local/share/cardlinker";
    fs::create_directories(xdgHome / "Cardlinkers/Collections");

    // A name given as argument takes the place of the package name, and its backslash becomes a
    // subfolder, Named/Sub.
    ASSERT_EQ(runInstaller(installer, {"Named\\Sub"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(xdgHome / "Cardlinkers/Collections/Named/Sub/x.gif"));

    fs::remove_all(xdgHome);
    // With that folder gone and no --home, the stub exits with 2 and its error text points to
    // --home.
    const ProgramRun missing = runInstaller(installer, {});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--home"), std::string::npos) << missing.err;
}

TEST_F(InstallerFileTest, StubKeepsExistingCardlinkersUnlessToldToReplace) {
    const fs::path installer = makeInstaller("i.exe", "Travel", {"x.gif"});
    const QString travel = collection("Travel");
    // The existing file differs from the packaged one only in letter case, so the clash must be
    // found without regard to case.
    addFile(travel, "X.GIF", "the one already there");

    // Without --replace the existing file stays as it was, name and content, and the output tells
    // about --replace.
    const ProgramRun kept = runInstaller(installer, homeArguments());
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_EQ(filesIn(travel), QStringList{"X.GIF"});
    EXPECT_EQ(bytes(travel + "X.GIF"), "the one already there");
    EXPECT_NE(kept.out.find("--replace"), std::string::npos) << kept.out;

    auto arguments = homeArguments();
    arguments.push_back("--replace");
    ASSERT_EQ(runInstaller(installer, arguments).exitCode, 0);
    // With --replace the old file goes and the packaged file, with its own spelling, takes its
    // place.
    EXPECT_EQ(filesIn(travel), QStringList{"x.gif"});
    EXPECT_EQ(bytes(travel + "x.gif"), readFile(out("x.gif")));
}

TEST_F(InstallerFileTest, StubAsksForThePasswordOfAProtectedPackage) {
    const fs::path installer = makeInstaller("i.exe", "Secret", {"x.gif"}, "pa55");
    auto arguments = homeArguments();
    // The password is then read as one line from standard input.
    arguments.push_back("--password-stdin");

    // A wrong password exits with 3, creates no collection folder, and leaves "Off" in the
    // registry but no path.
    const ProgramRun wrong = runInstaller(installer, arguments, "nope\n");
    EXPECT_EQ(wrong.exitCode, 3);
    EXPECT_NE(wrong.err.find("Wrong password entered!"), std::string::npos) << wrong.err;
    EXPECT_FALSE(QFileInfo::exists(folders.collectionsRoot + "Secret"));
    EXPECT_EQ(installerValue(kInstallerValue), "Off");
    EXPECT_FALSE(installerValue(kInstallerPathValue));

    ASSERT_EQ(runInstaller(installer, arguments, "pa55\n").exitCode, 0);
    EXPECT_EQ(filesIn(folders.collectionsRoot + "Secret/"), QStringList{"x.gif"});
}

TEST_F(InstallerFileTest, StubRefusesNamesThatLeaveTheCollections) {
    // The package name ".." is refused when used alone, and so are the overriding names
    // "../../outside" and "a\\b\\c", which has three levels.
    const fs::path installer = makeInstaller("i.exe", "..", {"x.gif"});
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"../../outside"}, {"a\\b\\c"}}) {
        auto arguments = homeArguments();
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const ProgramRun run = runInstaller(installer, arguments);
        EXPECT_EQ(run.exitCode, 1) << run.out;
        EXPECT_NE(run.err.find("cannot be a collection name"), std::string::npos) << run.err;
    }
    // No case may leave anything under the collections root.
    EXPECT_TRUE(fs::is_empty(toFsPath(folders.collectionsRoot)));
}

} // namespace
