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

size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string withoutFinalNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

template <class Case> std::string caseLabel(const testing::TestParamInfo<Case>& test) {
    return test.param.label;
}

// A picture in the formats that Qt writes itself (GIF comes from makeGif).
void writePicture(const fs::path& file, int width, int height, const char* format, bool transparentLeftHalf) {
    QImage image(width, height, transparentLeftHalf ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int alpha = (transparentLeftHalf && x < width / 2) ? 0 : 255;
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128, alpha));
        }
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
    void SetUp() override {
        writeFile(dir / "banner.gif", makeGif(468, 60));
        writeFile(dir / "plain.gif", makeGif(40, 20));
        writeFile(dir / "notes.txt", "a note\n");
        writeFile(dir / "a|b.txt", "a name with a bar\n");
        writePicture(dir / "big.png", 500, 80, "PNG", false);
        ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteName=Fixture"}, dir.path()).exitCode, 0);
        ASSERT_EQ(runTool({"attach", "card.gif", "notes.txt"}, dir.path()).exitCode, 0);
    }
    TempDir dir;
};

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

TEST(CardlinkerTool, NewThenShowGivesBackEveryField) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    const std::string description =
        "First line of the description\nSecond line\n\nFourth line after an empty one\n";
    writeFile(dir / "description.txt", description);

    std::map<std::string, std::string> given;
    std::vector<std::string> arguments{"new", "banner.gif", "card.gif"};
    for (const std::string& name : CardlinkerRecord::fieldNames()) {
        given[name] = name == "description" ? description : sampleValue(name);
        arguments.push_back(name == "description" ? "description=@description.txt"
                                                  : name + "=" + given[name]);
    }
    const ProgramRun created = runTool(arguments, dir.path());
    ASSERT_EQ(created.exitCode, 0) << created.err;

    const QJsonObject json = showJson(dir / "card.gif");
    const FieldCipher cipher(testKeys().recordKey);
    const CardlinkerRead read = ReadCardlinker(dir / "card.gif", cipher);
    // The saving library sets these three itself.
    const std::set<std::string> setBySave = {"created", "productWord", "revision"};
    for (const std::string& name : CardlinkerRecord::fieldNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(json.contains(QString::fromStdString(name)));
        EXPECT_EQ(jsonText(json, name.c_str()), read.record.field(name).value());
        if (!setBySave.contains(name)) {
            EXPECT_EQ(splitLines(jsonText(json, name.c_str())), splitLines(given[name]));
        }
    }
    EXPECT_EQ(jsonText(json, "productWord"), "Cardlinker");
    EXPECT_FALSE(jsonText(json, "created").empty());
    EXPECT_TRUE(json.value("isCardlinker").toBool());
    EXPECT_TRUE(json.value("attachments").isArray());
    EXPECT_TRUE(json.value("attachments").toArray().isEmpty());
    EXPECT_TRUE(
        std::regex_match(jsonText(json, "lastModified"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    // The text form names every field at the start of a line.
    const ProgramRun text = runTool({"show", "card.gif"}, dir.path());
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const std::string& name : CardlinkerRecord::fieldNames())
        EXPECT_NE(text.out.find("\n" + name + ":"), std::string::npos) << name;
}

struct PictureCase {
    const char* label;
    const char* format; // "GIF" or a format Qt writes
    bool transparentLeftHalf;
};

class NewFromPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(NewFromPicture, MakesACardlinkerOfThePictureSize) {
    const PictureCase& c = GetParam();
    TempDir dir;
    const fs::path picture = dir / (std::string("picture.") + c.format);
    const int width = 120;
    const int height = 60;
    if (std::string(c.format) == "GIF")
        writeFile(picture, makeGif(width, height));
    else
        writePicture(picture, width, height, c.format, c.transparentLeftHalf);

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
        for (size_t i = before.firstImageIndex(); i < before.blocks.size(); ++i)
            EXPECT_EQ(after.blocks[after.firstImageIndex() + i - before.firstImageIndex()].bytes,
                      before.blocks[i].bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NewFromPicture,
                         testing::Values(PictureCase{"Gif", "GIF", false}, PictureCase{"Png", "PNG", false},
                                         PictureCase{"Jpeg", "JPEG", false},
                                         PictureCase{"PngWithAlpha", "PNG", true}),
                         caseLabel<PictureCase>);

// ---- attachments ------------------------------------------------------------------------------------

class AttachedCardlinker : public testing::Test {
protected:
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

TEST_F(AttachedCardlinker, SetKeepsAttachmentsAndTheirBytes) {
    const ProgramRun run = runTool({"set", "card.gif", "siteName=After", "refreshSeconds=60"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = showJson(dir / "card.gif");
    EXPECT_EQ(jsonText(json, "siteName"), "After");
    EXPECT_EQ(jsonText(json, "refreshSeconds"), "60");
    expectAttachments({"notes.txt", "data.bin"});
}

TEST_F(AttachedCardlinker, DetachRemovesOnlyTheNamedAttachment) {
    ASSERT_EQ(runTool({"detach", "card.gif", "notes.txt"}, dir.path()).exitCode, 0);
    expectAttachments({"data.bin"});
    ASSERT_EQ(runTool({"detach", "card.gif", "data.bin"}, dir.path()).exitCode, 0);
    expectAttachments({});
    EXPECT_EQ(showJson(dir / "card.gif").value("siteName").toString(), "Before");
}

// ---- cipher -----------------------------------------------------------------------------------------

std::string cipherOutput(const std::vector<std::string>& arguments) {
    const ProgramRun run = runTool(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(lineCount(run.out), 1u);
    return withoutFinalNewline(run.out);
}

TEST(CardlinkerTool, CipherDecodesWhatItEncodedWithEitherKey) {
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
            EXPECT_EQ(hex.size(), 2 * text.size());
            EXPECT_TRUE(std::all_of(hex.begin(), hex.end(),
                                    [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));

            std::vector<std::string> decode{"cipher", "decode"};
            decode.insert(decode.end(), key.begin(), key.end());
            decode.push_back(hex);
            EXPECT_EQ(cipherOutput(decode), text);
        }
    }
    EXPECT_EQ(cipherOutput({"cipher", "encode", "--record-key", "same key?"}),
              EncodeHex(testKeys().recordKey, "same key?"));
}

TEST(CardlinkerTool, RecordKeyReadsTheHeaderThatNewWrote) {
    TempDir dir;
    writeFile(dir / "banner.gif", makeGif(468, 60));
    const std::string address = "https://www.header-check.example/";
    ASSERT_EQ(runTool({"new", "banner.gif", "card.gif", "siteAddress=" + address}, dir.path()).exitCode, 0);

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
