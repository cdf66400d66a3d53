// cardlinker-tool, run as a separate program on files in a temp folder.

#include "support/TestFiles.h"
#include "ToolRunner.h"

#include "base/Text.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/GifFile.h"
#include "document/PipeRecord.h"

#include <QColor>
#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// Counts newline characters, so output ending in exactly one newline counts as one line, and a
// last line with no newline after it is not counted.
size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Drops at most one trailing newline, so text ending in two newlines keeps one of them.
std::string withoutFinalNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Gives each parameter's label to googletest as the test name suffix, so labels may hold only
// letters, digits and underscores.
template <class Case> std::string caseLabel(const testing::TestParamInfo<Case>& test) {
    return test.param.label;
}

// A picture in the formats that Qt writes itself (GIF comes from makeGif).
void writePicture(const fs::path& file, int width, int height, const char* format, bool transparentLeftHalf) {
    // An alpha channel is used only when transparency is asked for; with width 120, columns 0 to
    // 59 get alpha 0 and the rest 255, while red rises across the width and green down the height.
    QImage image(width, height, transparentLeftHalf ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = (transparentLeftHalf && x < width / 2) ? 0 : 255;
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128, alpha));
        }
    // A failed save returns only from this helper, so the calling test goes on unless it checks
    // for a fatal failure itself.
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
}

// ---- exit statuses ----------------------------------------------------------------------------------

struct ExitCase {
    const char* label;
    std::vector<std::string> arguments; // file names are relative to the fixture's folder
    int exitCode;
    std::string errorText;
};

class ToolExitStatus : public testing::TestWithParam<ExitCase> {
protected:
    // Every case runs against the same files: a cardlinker card.gif that already carries
    // notes.txt, so attaching it again is refused, a GIF with no cardlinker data, a text file, a
    // file whose name holds a bar, and a 500 × 80 PNG.
    void SetUp() override {
        writeFile(dir / "banner.gif", makeGif(468, 60));
        writeFile(dir / "plain.gif", makeGif(40, 20));
        writeFile(dir / "notes.txt", "a note\n");
        writeFile(dir / "a|b.txt", "a name with a bar\n");
        writePicture(dir / "big.png", 500, 80, "PNG", false);
        // A fatal failure in SetUp keeps the test body from running against an incomplete folder.
        ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteName=Fixture"}, dir.path()).exitCode, 0);
        ASSERT_EQ(runTool({"attach", "card.gif", "notes.txt"}, dir.path()).exitCode, 0);
    }
    TempDir dir;
};

// Besides the status and the message, a refused command must leave card.gif byte for byte as it
// was and must not create out.gif; errors with status 2 must fit on one line.
TEST_P(ToolExitStatus, EndsWithItsStatusAndSaysWhy) {
    const ExitCase& c = GetParam();
    const std::string cardBefore = readFile(dir / "card.gif");
    const ProgramRun run = runTool(c.arguments, dir.path());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
    if (c.exitCode == 2) {
        EXPECT_EQ(lineCount(run.err), 1u) << run.err;
    }
    EXPECT_EQ(readFile(dir / "card.gif"), cardBefore) << "a refused command changed the cardlinker";
    EXPECT_FALSE(fs::exists(dir / "out.gif"));
}

// In this table status 1 goes with a malformed command line (usage, unknown command, field or
// option, bad number, bad key choice, non-hex input) and status 2 with a file that is missing,
// unreadable, of the wrong kind or refused for what it holds.
const ExitCase kExitCases[] = {
    {"NoArguments", {}, 1, "Usage:"},
    {"UnknownCommand", {"frobnicate"}, 1, "unknown command 'frobnicate'"},
    {"ShowWithoutFile", {"show"}, 1, "Usage:"},
    {"ShowUnknownOption", {"show", "card.gif", "--yaml"}, 1, "--yaml"},
    {"MissingFile", {"show", "missing.gif"}, 2, "missing.gif"},
    {"NotAGif", {"show", "notes.txt"}, 2, "not a GIF picture"},
    {"PlainGif", {"show", "plain.gif"}, 2, "not a cardlinker"},
    {"FolderInsteadOfFile", {"show", "."}, 2, "cannot read"},
    {"PictureTooLarge", {"new", "big.png", "out.gif"}, 2, "500 × 80"},
    {"PictureNotAPicture", {"new", "notes.txt", "out.gif"}, 2, "not a GIF, JPEG or PNG"},
    {"PictureMissing", {"new", "missing.png", "out.gif"}, 2, "missing.png"},
    {"UnknownField", {"set", "card.gif", "colour=red"}, 1, "unknown field 'colour'"},
    {"NotAnAssignment", {"set", "card.gif", "siteName"}, 1, "FIELD=VALUE"},
    {"NumberFieldGivenText", {"set", "card.gif", "locationX=12a"}, 1, "locationX"},
    {"SetWithoutAssignment", {"set", "card.gif"}, 1, "Usage:"},
    {"MissingValueFile", {"set", "card.gif", "description=@nowhere.txt"}, 2, "nowhere.txt"},
    {"SetOnPlainGif", {"set", "plain.gif", "siteName=x"}, 2, "not a cardlinker"},
    {"AttachNamePresent", {"attach", "card.gif", "notes.txt"}, 2, "already has an attachment named"},
    {"AttachUnsafeName", {"attach", "card.gif", "a|b.txt"}, 2, "a|b.txt"},
    {"AttachMissingFile", {"attach", "card.gif", "missing.txt"}, 2, "missing.txt"},
    {"DetachUnknownName", {"detach", "card.gif", "absent.txt"}, 2, "no attachment named 'absent.txt'"},
    {"ExtractUnknownName", {"extract", "card.gif", "absent.txt", "copy.txt"}, 2, "absent.txt"},
    {"ExtractOverItself", {"extract", "card.gif", "notes.txt", "card.gif"}, 2, "cardlinker itself"},
    {"CipherWithoutKey", {"cipher", "encode", "text"}, 1, "--record-key"},
    {"CipherWithBothKeys", {"cipher", "encode", "--key", "k", "--record-key", "text"}, 1, "exactly one"},
    {"CipherUnknownDirection", {"cipher", "rot13", "--key", "k", "text"}, 1, "'encode' or 'decode'"},
    {"DecodeNonHexText", {"cipher", "decode", "--key", "k", "not hex"}, 1, "hexadecimal"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToolExitStatus, testing::ValuesIn(kExitCases), caseLabel<ExitCase>);

// ---- new and show -----------------------------------------------------------------------------------

// A value for every field that survives a save unchanged, each different from the defaults.
std::string sampleValue(const std::string& name) {
    // Fields that hold numbers or flags get numbers, ccList gets two lines, and every other field
    // falls back to its own name followed by non-ASCII text.
    static const std::map<std::string, std::string> chosen = {
        {"netId", "12"},
        {"kind", "2"},
        {"ccEnabled", "1"},
        {"bccEnabled", "1"},
        {"referFlag", "0"},
        {"locationX", "-123"},
        {"locationY", "456"},
        {"refreshSeconds", "900"},
        {"ccList", "first@cc.example\nsecond@cc.example"},
    };
    const auto found = chosen.find(name);
    return found != chosen.end() ? found->second : "Value of " + name + " – ünïcode";
}

// Every field is given to new on one command line, then read back both through show --json and
// through the library, and also checked in the text form of show.
TEST(CardlinkerTool, NewThenShowGivesBackEveryField) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    const std::string description =
        "First line of the description\nSecond line\n\nFourth line after an empty one\n";
    writeFile(dir / "description.txt", description);

    std::map<std::string, std::string> given;
    std::vector<std::string> arguments{"new", "banner.gif", "card.gif"};
    // Each field becomes one FIELD=VALUE argument, except description, which goes through the
    // @file form and carries a text with an empty line in it.
    for (const std::string& name : CardlinkerRecord::fieldNames()) {
        given[name] = name == "description" ? description : sampleValue(name);
        arguments.push_back(name == "description" ? "description=@description.txt"
                                                  : name + "=" + given[name]);
    }
    const ProgramRun created = runTool(arguments, dir.path());
    ASSERT_EQ(created.exitCode, 0) << created.err;

    // The JSON from show is compared with the library's own reading of the same file, decrypted
    // with the record key, so tool and library must agree on every field.
    const QJsonObject json = showJson(dir / "card.gif");
    const FieldCipher cipher(testKeys().recordKey);
    const CardlinkerRead read = ReadCardlinker(dir / "card.gif", cipher);
    // The saving library sets these three itself.
    const std::set<std::string> setBySave = {"created", "productWord", "revision"};
    for (const std::string& name : CardlinkerRecord::fieldNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(json.contains(QString::fromStdString(name)));
        EXPECT_EQ(jsonText(json, name.c_str()), read.record.field(name).value());
        // For every field the save does not set itself, the shown value must split into the same
        // lines as the value given.
        if (!setBySave.contains(name)) {
            EXPECT_EQ(splitLines(jsonText(json, name.c_str())), splitLines(given[name]));
        }
    }
    EXPECT_EQ(jsonText(json, "productWord"), "Cardlinker");
    EXPECT_FALSE(jsonText(json, "created").empty());
    EXPECT_TRUE(json.value("isCardlinker").toBool());
    EXPECT_TRUE(json.value("attachments").isArray());
    EXPECT_TRUE(json.value("attachments").toArray().isEmpty());
    // lastModified must be a four-digit year, month and day, a single space, then hours, minutes
    // and seconds.
    EXPECT_TRUE(
        std::regex_match(jsonText(json, "lastModified"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // The text form names every field at the start of a line.
    const ProgramRun text = runTool({"show", "card.gif"}, dir.path());
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The newline searched for in front of each name means a field printed on the output's very
    // first line would not be found.
    for (const std::string& name : CardlinkerRecord::fieldNames())
        EXPECT_NE(text.out.find("\n" + name + ":"), std::string::npos) << name;
}

struct PictureCase {
    const char* label;
    const char* format; // "GIF" or a format Qt writes
    bool transparentLeftHalf;
    const char* fileName;
};

class NewFromPicture : public testing::TestWithParam<PictureCase> {};

// Builds a 120 × 60 source in the case's format and checks that the cardlinker keeps that size
// and, for the PNG with alpha, the transparent left half.
TEST_P(NewFromPicture, MakesACardlinkerOfThePictureSize) {
    const PictureCase& c = GetParam();
    TempDir dir;
    const fs::path picture = dir / c.fileName;
    const int width = 120;
    const int height = 60;
    if (std::string(c.format) == "GIF")
        writeFile(picture, makeGif(width, height));
    else
        writePicture(picture, width, height, c.format, c.transparentLeftHalf);

    // Absolute paths are passed, so the run does not depend on a working folder and the
    // option-like name reaches the tool as one argument.
    const ProgramRun run =
        runTool({"new", picture.string(), (dir / "card.gif").string(), "siteName=Picture"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(showJson(dir / "card.gif").value("isCardlinker").toBool());

    const QImage shown(QString::fromStdString((dir / "card.gif").string()));
    ASSERT_EQ(shown.size(), QSize(width, height));
    if (c.transparentLeftHalf) {
        EXPECT_EQ(shown.pixelColor(0, height / 2).alpha(), 0);
        EXPECT_EQ(shown.pixelColor(width - 1, height / 2).alpha(), 255);
    }
    if (std::string(c.format) == "GIF") {
        // The picture's own blocks stand unchanged behind the new extensions.
        const GifFile before = parseGif(readFile(picture)).file;
        const GifFile after = parseGif(readFile(dir / "card.gif")).file;
        EXPECT_EQ(after.head, before.head);
        ASSERT_GE(after.blocks.size(), before.blocks.size());
        // Blocks from the first image on are compared at the same distance from each file's first
        // image: if that index is 2 before and 4 after, block 2 is compared with block 4 and block
        // 3 with block 5.
        for (size_t i = before.firstImageIndex(); i < before.blocks.size(); ++i)
            EXPECT_EQ(after.blocks[after.firstImageIndex() + i - before.firstImageIndex()].bytes,
                      before.blocks[i].bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NewFromPicture,
                         testing::Values(PictureCase{"Gif", "GIF", false, "picture.gif"},
                                         PictureCase{"Png", "PNG", false, "picture.png"},
                                         PictureCase{"Jpeg", "JPEG", false, "picture.jpg"},
                                         PictureCase{"PngWithAlpha", "PNG", true, "picture.png"},
                                         // The converter must not take the name for an option.
                                         PictureCase{"NameLikeAnOption", "PNG", false,
                                                     "-platform x ü|x|.png"}),
                         caseLabel<PictureCase>);

// ---- show of several files -------------------------------------------------------------------------

struct SeveralFilesCase {
    const char* label;
    std::vector<std::string> files;  // as given to show, in the fixture's folder
    std::vector<std::string> shown;  // the files shown, in order
    std::vector<std::string> failed; // a part of each error line, in order
};

class ShowSeveralFiles : public testing::TestWithParam<SeveralFilesCase> {
protected:
    // Four cardlinkers whose siteName is Site followed by the file name, one of them named --json
    // so that an option-like file name can be shown; broken.gif is only the first 40 bytes of
    // second.gif.
    void SetUp() override {
        writeFile(dir / "banner.gif", makeGif(468, 60));
        for (const char* name : {"first.gif", "second.gif", "third.gif", "--json"}) {
            const ProgramRun run =
                runTool({"new", "banner.gif", name, std::string("siteName=Site ") + name}, dir.path());
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        writeFile(dir / "broken.gif", readFile(dir / "second.gif").substr(0, 40));
        writeFile(dir / "plain.gif", makeGif(40, 20));
    }
    TempDir dir;
};

// The status is 2 as soon as any file fails; stdout holds one JSON object per line for each
// readable file in the given order, and stderr one line per failure, each starting with the
// program name.
TEST_P(ShowSeveralFiles, ShowsEveryReadableFileAndReportsTheOthers) {
    const SeveralFilesCase& c = GetParam();
    std::vector<std::string> arguments{"show", "--json"};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    const ProgramRun json = runTool(arguments, dir.path());
    EXPECT_FALSE(json.crashed);
    EXPECT_EQ(json.exitCode, c.failed.empty() ? 0 : 2) << json.err;
    const std::vector<QJsonObject> objects = jsonLines(json.out);
    ASSERT_EQ(objects.size(), c.shown.size()) << json.out;
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(jsonText(objects[i], "file"), c.shown[i]);
        EXPECT_EQ(jsonText(objects[i], "siteName"), "Site " + c.shown[i]);
        EXPECT_TRUE(objects[i].value("isCardlinker").toBool());
    }
    const std::vector<std::string> errorLines = splitLines(json.err);
    ASSERT_EQ(errorLines.size(), c.failed.size()) << json.err;
    for (size_t i = 0; i < errorLines.size(); ++i) {
        EXPECT_TRUE(errorLines[i].starts_with("cardlinker-tool: ")) << errorLines[i];
        EXPECT_NE(errorLines[i].find(c.failed[i]), std::string::npos) << errorLines[i];
    }

    // The text form shows the same files, each under its name, and reports the same failures.
    arguments.erase(arguments.begin() + 1);
    // With element 1, the --json option, removed, the same files are shown as text, and the run
    // must end with the same status and the very same error text.
    const ProgramRun text = runTool(arguments, dir.path());
    EXPECT_EQ(text.exitCode, json.exitCode);
    EXPECT_EQ(text.err, json.err);
    // Collects the trimmed name after each file: prefix, giving the order in which the text form
    // showed the files.
    std::vector<std::string> named;
    for (const std::string& line : splitLines(text.out))
        if (line.starts_with("file:")) named.push_back(trimmed(line.substr(5)));
    EXPECT_EQ(named, c.shown);
}

// SameFileTwice expects a file once per mention, and after -- a name like --json is taken as a
// file, not an option.
const SeveralFilesCase kSeveralFilesCases[] = {
    {"AllReadable", {"first.gif", "second.gif", "third.gif"}, {"first.gif", "second.gif", "third.gif"}, {}},
    {"BrokenInTheMiddle",
     {"first.gif", "broken.gif", "third.gif"},
     {"first.gif", "third.gif"},
     {"broken.gif"}},
    {"MissingInTheMiddle",
     {"first.gif", "missing.gif", "second.gif"},
     {"first.gif", "second.gif"},
     {"missing.gif: no such file"}},
    {"PlainGifAndFolder",
     {"plain.gif", "third.gif", "."},
     {"third.gif"},
     {"plain.gif is not a cardlinker", ".: it is a folder"}},
    {"NothingReadable", {"missing.gif", "broken.gif"}, {}, {"missing.gif", "broken.gif"}},
    {"SameFileTwice", {"first.gif", "first.gif"}, {"first.gif", "first.gif"}, {}},
    {"NameLikeAnOptionAfterTheEnd", {"first.gif", "--", "--json"}, {"first.gif", "--json"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShowSeveralFiles, testing::ValuesIn(kSeveralFilesCases),
                         caseLabel<SeveralFilesCase>);

// The file name holds a newline and quotes, siteName holds control characters, quotes and a small
// JSON object, the ticker is over 10000 bytes, and comments come from a file whose bytes are not
// UTF-8; all must come back exactly from one JSON line.
TEST(CardlinkerTool, JsonCarriesHostileTextAndNamesIntact) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    writeFile(dir / "windows-1252.txt", "caf\xE9 \x93quoted\x94");
    const std::string name = "line\nbreak \"|z|z|\" ] ü.gif";
    const std::string siteName = "quote \" backslash \\ tab\t bell \a |x|x| {\"a\":1}";
    const std::string ticker = std::string(10000, 'x') + " Ωmega";
    const ProgramRun made = runTool({"new", "banner.gif", name, "siteName=" + siteName,
                                     "tickerText=" + ticker, "comments=@windows-1252.txt"},
                                    dir.path());
    ASSERT_EQ(made.exitCode, 0) << made.err;

    const ProgramRun run = runTool({"show", "--json", name}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A single newline in all: the newline inside the file name must be escaped within the JSON
    // text.
    EXPECT_EQ(lineCount(run.out), 1u);
    const std::vector<QJsonObject> objects = jsonLines(run.out);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(jsonText(objects[0], "file"), name);
    EXPECT_EQ(jsonText(objects[0], "siteName"), siteName);
    EXPECT_EQ(jsonText(objects[0], "tickerText"), ticker);
    // The comments file's bytes are expected back as their Windows-1252 reading, given in UTF-8.
    EXPECT_EQ(splitLines(jsonText(objects[0], "comments")),
              std::vector<std::string>{"caf\u00e9 \u201cquoted\u201d"});
}

TEST(CardlinkerTool, ShowThatCannotWriteItsOutputFails) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    ASSERT_EQ(runTool({"new", "banner.gif", "card.gif"}, dir.path()).exitCode, 0);
    // The third run option names /dev/full, a Linux device on which every write fails, and show
    // must notice the failed write and end with status 2.
    const ProgramRun run = runTool({"show", "card.gif", "card.gif"}, {dir.path(), {}, "/dev/full"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
}

// ---- what the tool loads ----------------------------------------------------------------------------

// Qt's libraries would cost each run more than the work itself: the commands that only read or write
// cardlinkers must not load them.
TEST(CardlinkerTool, ReadAndWriteCommandsLoadNoQtLibrary) {
    // A shared-library dependency is recorded by its file name inside the binary, so any libQt
    // text in it fails at once.
    EXPECT_EQ(readFile(CARDLINKER_TOOL).find("libQt"), std::string::npos) << "the tool names a Qt library";

    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    writeFile(dir / "notes.txt", "a note\n");
    ASSERT_EQ(runTool({"new", "banner.gif", "card.gif"}, dir.path()).exitCode, 0);
    const std::vector<std::vector<std::string>> commands = {
        {"show", "card.gif", "--json"},      {"set", "card.gif", "siteName=Loaded"},
        {"attach", "card.gif", "notes.txt"}, {"extract", "card.gif", "notes.txt", "copy.txt"},
        {"detach", "card.gif", "notes.txt"}, {"cipher", "encode", "--record-key", "text"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front());
        // LD_DEBUG=libs makes the glibc dynamic loader report each library it looks for on stderr,
        // so no libQt text there means none was loaded during the run.
        const ProgramRun run = runTool(command, {dir.path(), {"LD_DEBUG=libs"}, {}});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("libQt"), std::string::npos) << run.err;
    }
}

// The copy has keys.ini next to it but no cardlinker-banner-converter, so new must fail with
// status 2, name the converter and leave no card.gif.
TEST(CardlinkerTool, NewWithoutTheBannerConverterSaysWhatIsMissing) {
    TempDir dir;
    // A copy of the tool in a folder of its own, with its keys but without the converter.
    fs::create_directory(dir / "bin");
    fs::copy_file(CARDLINKER_TOOL, dir / "bin" / "cardlinker-tool");
    fs::copy_file(CARDLINKER_TEST_KEYS, dir / "bin" / "keys.ini");
    const std::string lonelyTool = (dir / "bin" / "cardlinker-tool").string();
    writeFile(dir / "banner.gif", makeGif(468, 60));

    const ProgramRun made = runProgram(lonelyTool, {"new", "banner.gif", "card.gif"}, {dir.path(), {}, {}});
    EXPECT_EQ(made.exitCode, 2);
    EXPECT_NE(made.err.find("cardlinker-banner-converter"), std::string::npos) << made.err;
    EXPECT_FALSE(fs::exists(dir / "card.gif"));

    // The commands that need no picture conversion still work.
    ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteName=Lonely"}, dir.path()).exitCode, 0);
    // card.gif was just made by the regular tool, which has the converter; the lone copy only has
    // to read it.
    const ProgramRun shown = runProgram(lonelyTool, {"show", "--json", "card.gif"}, {dir.path(), {}, {}});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("\"siteName\":\"Lonely\""), std::string::npos) << shown.out;
}

// ---- attachments ------------------------------------------------------------------------------------

class AttachedCardlinker : public testing::Test {
protected:
    // notes.txt keeps CRLF line ends and data.bin holds 3000 bytes of varied values that are not
    // text, so extraction must give back raw bytes with nothing converted.
    void SetUp() override {
        writeFile(dir / "banner.gif", makeGif(468, 60));
        writeFile(dir / "notes.txt", "Opening hours\r\nMonday to Friday\r\n");
        std::string binary;
        for (int i = 0; i < 3000; ++i)
            binary += static_cast<char>((i * 7919) % 256);
        writeFile(dir / "data.bin", binary);
        ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteName=Before"}, dir.path()).exitCode, 0);
        const ProgramRun attached = runTool({"attach", "card.gif", "notes.txt", "data.bin"}, dir.path());
        ASSERT_EQ(attached.exitCode, 0) << attached.err;
    }

    // The cardlinker lists exactly `names`, in order, and each extracts to the bytes of its source.
    void expectAttachments(const std::vector<std::string>& names) {
        // Each listed entry must have the expected name, storage S and the size of its source
        // file, and must extract to identical bytes; the file copy is overwritten for each name.
        const QJsonArray listed = showJson(dir / "card.gif").value("attachments").toArray();
        ASSERT_EQ(static_cast<size_t>(listed.size()), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const QJsonObject entry = listed[static_cast<qsizetype>(i)].toObject();
            EXPECT_EQ(jsonText(entry, "name"), names[i]);
            EXPECT_EQ(jsonText(entry, "storage"), "S");
            EXPECT_EQ(entry.value("size").toInteger(), static_cast<qint64>(fs::file_size(dir / names[i])));
            const ProgramRun extracted = runTool({"extract", "card.gif", names[i], "copy"}, dir.path());
            ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
            EXPECT_EQ(readFile(dir / "copy"), readFile(dir / names[i]));
        }
    }

    TempDir dir;
};

TEST_F(AttachedCardlinker, ExtractGivesTheAttachedBytes) {
    expectAttachments({"notes.txt", "data.bin"});
}

// Rewriting two fields must carry both attachments over with their bytes unchanged.
TEST_F(AttachedCardlinker, SetKeepsAttachmentsAndTheirBytes) {
    const ProgramRun run = runTool({"set", "card.gif", "siteName=After", "refreshSeconds=60"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = showJson(dir / "card.gif");
    EXPECT_EQ(jsonText(json, "siteName"), "After");
    EXPECT_EQ(jsonText(json, "refreshSeconds"), "60");
    expectAttachments({"notes.txt", "data.bin"});
}

// Detaching one at a time shrinks the list to the remaining name and then to an empty array, while
// siteName stays as SetUp wrote it.
TEST_F(AttachedCardlinker, DetachRemovesOnlyTheNamedAttachment) {
    ASSERT_EQ(runTool({"detach", "card.gif", "notes.txt"}, dir.path()).exitCode, 0);
    expectAttachments({"data.bin"});
    ASSERT_EQ(runTool({"detach", "card.gif", "data.bin"}, dir.path()).exitCode, 0);
    expectAttachments({});
    EXPECT_EQ(showJson(dir / "card.gif").value("siteName").toString(), "Before");
}

// ---- cipher -----------------------------------------------------------------------------------------

std::string cipherOutput(const std::vector<std::string>& arguments) {
    // Runs without a working folder, expects success and exactly one line of output, and returns
    // that line without its newline.
    const ProgramRun run = runTool(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(lineCount(run.out), 1u);
    return withoutFinalNewline(run.out);
}

TEST(CardlinkerTool, CipherDecodesWhatItEncodedWithEitherKey) {
    // Lengths 0, 1, 8, 13 and over 40 bytes, the last with UTF-8 letters, each run with a key
    // given on the command line and with the project's record key.
    const std::vector<std::string> texts = {"", "a", "exactly8", "thirteen byte",
                                            "Grüße | with bars and more than 40 bytes"};
    const std::vector<std::vector<std::string>> keyChoices = {{"--key", "a key of our own"},
                                                              {"--record-key"}};
    for (const auto& key : keyChoices) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(key.front() + " " + text);
            std::vector<std::string> encode{"cipher", "encode"};
            encode.insert(encode.end(), key.begin(), key.end());
            encode.push_back(text);
            const std::string hex = cipherOutput(encode);
            // Two hex digits per byte of input, uppercase only: a 13-byte text gives 26 characters
            // and the empty text an empty line.
            EXPECT_EQ(hex.size(), 2 * text.size());
            EXPECT_TRUE(std::all_of(hex.begin(), hex.end(),
                                    [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));

            std::vector<std::string> decode{"cipher", "decode"};
            decode.insert(decode.end(), key.begin(), key.end());
            decode.push_back(hex);
            EXPECT_EQ(cipherOutput(decode), text);
        }
    }
    // --record-key must give the same result as the library's EncodeHex with the record key from
    // the test keys.
    EXPECT_EQ(cipherOutput({"cipher", "encode", "--record-key", "same key?"}),
              EncodeHex(testKeys().recordKey, "same key?"));
}

TEST(CardlinkerTool, RecordKeyReadsTheHeaderThatNewWrote) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    const std::string address = "https://www.header-check.example/";
    ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteAddress=" + address}, dir.path()).exitCode, 0);

    // The first comment block's first line, decoded with --record-key, must carry the address
    // given to new as PipeField 2.
    const GifFile file = parseGif(readFile(dir / "card.gif")).file;
    const auto firstComment =
        std::find_if(file.blocks.begin(), file.blocks.end(), [](const GifBlock& b) { return b.isComment(); });
    ASSERT_NE(firstComment, file.blocks.end());
    const std::string header =
        cipherOutput({"cipher", "decode", "--record-key", splitLines(firstComment->extensionData()).at(0)});
    EXPECT_EQ(PipeField(header, 2), address);
}

} // namespace
} // namespace cl::test
