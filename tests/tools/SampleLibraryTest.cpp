// cardlinker-sample-library, run as a separate program; its files are read back with cardlinker-tool.

#include "support/TestFiles.h"
#include "ToolRunner.h"

#include <QImageReader>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// Immediate subfolders only, in directory_iterator order, which is unspecified, so callers compare
// counts or sorted values.
std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) found.push_back(entry.path());
    return found;
}

// Searches all levels and keeps regular files whose extension is exactly .gif, in lower case.
std::vector<fs::path> gifFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".gif") found.push_back(entry.path());
    return found;
}

// Every file below `folder` by its relative path, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Keys are relative to folder, so snapshots of two folders written alike compare equal.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readFile(entry.path());
    return files;
}

// An entry counts only if its name ends in ending and its size is above zero, so an empty
// attachment does not match.
bool hasAttachmentEndingIn(const QJsonArray& attachments, const std::string& ending) {
    for (const auto& value : attachments) {
        const QJsonObject entry = value.toObject();
        if (jsonText(entry, "name").ends_with(ending) && entry.value("size").toInteger() > 0) return true;
    }
    return false;
}

// Kind 0 must have a site address, kind 1 an email address and kind 2 an mp3 attachment; any other
// kind is not checked here.
void expectKindFields(const QJsonObject& json) {
    const std::string kind = jsonText(json, "kind");
    if (kind == "0") {
        EXPECT_FALSE(jsonText(json, "siteAddress").empty());
    } else if (kind == "1") {
        EXPECT_FALSE(jsonText(json, "emailAddress").empty());
    } else if (kind == "2") {
        EXPECT_TRUE(hasAttachmentEndingIn(json.value("attachments").toArray(), ".mp3"));
    }
}

// Expects an empty Channels folder and four collections, three with no subcollections and one with
// two, none nested further; the counts are sorted because folder order is unspecified.
TEST(SampleLibrary, LaysOutCollectionsOfCardlinkersOfAllThreeKinds) {
    TempDir dir;
    const ProgramRun run = runSampleLibrary({dir.path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path root = dir / "Cardlinkers";
    EXPECT_TRUE(fs::is_directory(root / "Channels"));
    EXPECT_TRUE(fs::is_empty(root / "Channels"));

    const std::vector<fs::path> collections = subfolders(root / "Collections");
    EXPECT_EQ(collections.size(), 4u);
    std::vector<size_t> subCollectionCounts;
    for (const fs::path& collection : collections) {
        subCollectionCounts.push_back(subfolders(collection).size());
        for (const fs::path& sub : subfolders(collection))
            EXPECT_TRUE(subfolders(sub).empty()) << sub;
    }
    std::sort(subCollectionCounts.begin(), subCollectionCounts.end());
    EXPECT_EQ(subCollectionCounts, (std::vector<size_t>{0, 0, 0, 2}));

    std::set<std::string> kinds;
    bool someHaveOtherAttachments = false;
    // Every GIF below Collections must be a cardlinker with siteName and description set, and
    // together the files must cover kinds 0, 1 and 2 and hold a .txt attachment somewhere.
    for (const fs::path& file : gifFiles(root / "Collections")) {
        SCOPED_TRACE(file.string());
        const QJsonObject json = showJson(file);
        EXPECT_TRUE(json.value("isCardlinker").toBool());
        EXPECT_FALSE(jsonText(json, "siteName").empty());
        EXPECT_FALSE(jsonText(json, "description").empty());
        expectKindFields(json);
        kinds.insert(jsonText(json, "kind"));
        someHaveOtherAttachments |= hasAttachmentEndingIn(json.value("attachments").toArray(), ".txt");

        // QImageReader gives the size without decoding the picture, and it must fit within 468 ×
        // 60.
        const QSize size = QImageReader(QString::fromStdString(file.string())).size();
        EXPECT_TRUE(size.width() > 0 && size.width() <= 468 && size.height() > 0 && size.height() <= 60)
            << size.width();
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(someHaveOtherAttachments);
}

// A second run into a filled folder is refused with status 2 and a hint at --force; forcing must
// rewrite identical bytes, and a fresh folder gets the same bytes too, so the output is the same
// on every run.
TEST(SampleLibrary, RefusesAFilledFolderUnlessForcedAndWritesTheSameBytesEveryTime) {
    TempDir dir;
    const fs::path first = dir / "first";
    const fs::path second = dir / "second";
    ASSERT_EQ(runSampleLibrary({first.string()}).exitCode, 0);
    const auto written = snapshot(first);
    ASSERT_FALSE(written.empty());

    const ProgramRun refused = runSampleLibrary({first.string()});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;

    const ProgramRun forced = runSampleLibrary({first.string(), "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(snapshot(first), written);

    ASSERT_EQ(runSampleLibrary({second.string()}).exitCode, 0);
    EXPECT_EQ(snapshot(second), written);
}

} // namespace
} // namespace cl::test
