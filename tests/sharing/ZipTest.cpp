/*
 * Tests the zip code against the real unzip program and against archives that Python writes.
 * Writing covers passwords, compression levels, cancelling and failing with no leftovers, and a
 * zip placed behind a prefix; extraction takes only bare .gif names and refuses wrong passwords
 * and archives that would expand too far. Each ZipTest test writes its inputs into the outside
 * folder as real cardlinkers and reads results back through unzip or ExtractBareFiles.
 */
#include "SharingFixture.h"

#include "sharing/zip/BareExtraction.h"
#include "sharing/zip/ZipDirectory.h"
#include "sharing/zip/ZipNames.h"
#include "sharing/zip/ZipWriter.h"

#include <fcntl.h>
#include <unistd.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

namespace {

class ZipTest : public SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        requireProgram("unzip", "unzip");
    }
    std::vector<ZipInput> inputs(const std::vector<std::string>& names) {
        std::vector<ZipInput> list;
        for (size_t i = 0; i < names.size(); ++i)
            list.push_back({outsideCardlinker(names[i], static_cast<int>(i) * 300), names[i]});
        return list;
    }
    std::vector<std::string> folderListing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    BareExtraction extractGifs(const fs::path& archive, const fs::path& folder,
                               const std::string& password = {}, uint64_t limit = kDefaultExpansionLimit) {
        const auto zip = ZipReader::open(archive);
        EXPECT_TRUE(zip) << archive;
        // An archive that cannot be opened gives an empty result, after the expectation has
        // recorded the failure.
        if (!zip) return {};
        fs::create_directories(folder);
        BareExtractionOptions options;
        options.password = password;
        options.expansionLimit = limit;
        // Only entries passing HasGifExtension are wanted; others are left out.
        options.wanted = HasGifExtension;
        return ExtractBareFiles(*zip, folder, options);
    }
};

TEST_F(ZipTest, PasswordProtectedArchiveOpensWithUnzipOnlyWithThePassword) {
    const auto files = inputs({"a.gif", "b.gif"});
    ZipWriteOptions options;
    options.level = 1;
    options.password = "s3cret|x|";
    ASSERT_TRUE(WriteZip(out("p.zip"), files, options).ok());

    EXPECT_EQ(unzipNames(out("p.zip")), (std::vector<std::string>{"a.gif", "b.gif"}));
    const ProgramRun right =
        runProgram("unzip", {"-P", options.password, "-p", out("p.zip").string(), "b.gif"});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_EQ(right.out, readFile(files[1].file));
    for (const std::vector<std::string>& attempt :
         {std::vector<std::string>{"-P", "wrong"}, std::vector<std::string>{}}) {
        std::vector<std::string> arguments = attempt;
        arguments.insert(arguments.end(), {"-p", out("p.zip").string(), "b.gif"});
        const ProgramRun wrong = runProgram("unzip", arguments);
        EXPECT_NE(wrong.exitCode, 0);
        // A wrong or missing password must not give the entry's bytes.
        EXPECT_NE(wrong.out, right.out);
    }
}

TEST_F(ZipTest, LevelChoosesStoredOrDeflatedEntries) {
    const auto files = inputs({"a.gif"});
    for (const auto& [level, method] :
         {std::pair{0, "Stored"}, std::pair{1, "Defl:F"}, std::pair{6, "Defl:N"}}) {
        ZipWriteOptions options;
        options.level = level;
        ASSERT_TRUE(WriteZip(out("l.zip"), files, options).ok());
        const ProgramRun listing = runProgram("unzip", {"-v", out("l.zip").string()});
        EXPECT_NE(listing.out.find(method), std::string::npos) << level << "\n" << listing.out;
        EXPECT_EQ(runProgram("unzip", {"-p", out("l.zip").string(), "a.gif"}).out, readFile(files[0].file));
    }
}

TEST_F(ZipTest, CancelOrFailureLeavesNothingBehindAndKeepsTheOldArchive) {
    const auto files = inputs({"a.gif", "b.gif", "c.gif"});
    writeFile(out("old.zip"), "the old archive");
    const auto before = folderListing(outside.path());

    ZipWriteOptions cancelling;
    double reported = 0;
    cancelling.progress = [&](double fraction) { reported = fraction; };
    // Cancelling begins once the writer reports more than 30 percent done.
    cancelling.cancelRequested = [&] { return reported > 0.3; };
    EXPECT_EQ(WriteZip(out("old.zip"), files, cancelling).status, ZipWriteStatus::Cancelled);
    EXPECT_GT(reported, 0.3);

    auto missing = files;
    missing.push_back({out("gone.gif"), "gone.gif"});
    const ZipWriteResult failed = WriteZip(out("old.zip"), missing, {});
    EXPECT_EQ(failed.status, ZipWriteStatus::Failed);
    EXPECT_NE(failed.error.find("gone.gif"), std::string::npos) << failed.error;

    const ZipWriteResult nowhere = WriteZip(out("no such folder") / "x.zip", files, {});
    EXPECT_EQ(nowhere.status, ZipWriteStatus::Failed);
    EXPECT_NE(nowhere.error.find("no such folder"), std::string::npos) << nowhere.error;

    // The listing matches the one taken before, so no partial or working file remains, and old.zip
    // keeps its content after all three attempts.
    EXPECT_EQ(folderListing(outside.path()), before);
    EXPECT_EQ(readFile(out("old.zip")), "the old archive");
}

TEST_F(ZipTest, OnlyPlainGifNamesLeaveAnArchive) {
    const fs::path picture = outsideCardlinker("source.gif");
    writeFile(out("notes.txt"), "text");
    // Ten entries: two are extracted, six are skipped as unsafe, and the rest are not counted.
    makeZipWithPython(out("mixed.zip"),
                      {"../evil.gif=" + picture.string(), "sub/x.gif=" + picture.string(), "dir:sub",
                       "link:link.gif=/etc/passwd", "/abs.gif=" + picture.string(),
                       "back\\slash.gif=" + picture.string(), "plain.gif=" + picture.string(),
                       "PLAIN.GIF=" + picture.string(), "notes.txt=" + out("notes.txt").string(),
                       "second.GIF=" + picture.string()});
    const fs::path target = out("target");

    const BareExtraction result = extractGifs(out("mixed.zip"), target);

    EXPECT_EQ(result.status, BareExtractionStatus::Extracted);
    EXPECT_EQ(result.names, (std::vector<std::string>{"plain.gif", "second.GIF"}));
    EXPECT_EQ(result.skippedUnsafe, 6); // ../, sub/, link, absolute, backslash, the name again
    EXPECT_EQ(folderListing(target), (std::vector<std::string>{"plain.gif", "second.GIF"}));
    EXPECT_EQ(readFile(target / "plain.gif"), readFile(picture));
    // ../evil.gif would land beside the outside folder if its path were followed.
    EXPECT_FALSE(fs::exists(outside.path().parent_path() / "evil.gif"));
    EXPECT_FALSE(fs::exists(target / "link.gif"));
}

TEST_F(ZipTest, PasswordDecidesAndAWrongOneExtractsNothing) {
    const auto files = inputs({"a.gif", "b.gif"});
    ZipWriteOptions options;
    options.password = "right";
    ASSERT_TRUE(WriteZip(out("p.zip"), files, options).ok());

    // An empty password counts as wrong, and the check is case-sensitive.
    for (const std::string wrong : {"", "wrong", "RIGHT"}) {
        const BareExtraction result = extractGifs(out("p.zip"), out("w"), wrong);
        EXPECT_EQ(result.status, BareExtractionStatus::WrongPassword) << wrong;
        // The target folder is created before extraction and stays empty.
        EXPECT_TRUE(folderListing(out("w")).empty());
    }
    const BareExtraction right = extractGifs(out("p.zip"), out("r"), "right");
    EXPECT_EQ(right.status, BareExtractionStatus::Extracted);
    EXPECT_EQ(readFile(out("r") / "b.gif"), readFile(files[1].file));
}

TEST_F(ZipTest, ArchivesThatExpandPastTheLimitAreRefused) {
    // big.gif alone is exactly 100,000 bytes, so with small.gif the total passes a 100,000 limit
    // but fits within 200,000.
    writeFile(out("big.gif"), std::string(100'000, 'G'));
    const auto small = inputs({"small.gif"});
    ZipWriteOptions deflate;
    deflate.level = 9;
    ASSERT_TRUE(WriteZip(out("big.zip"), {small[0], {out("big.gif"), "big.gif"}}, deflate).ok());

    const BareExtraction refused = extractGifs(out("big.zip"), out("t"), {}, 100'000);
    EXPECT_EQ(refused.status, BareExtractionStatus::TooLarge);
    EXPECT_TRUE(folderListing(out("t")).empty());
    EXPECT_EQ(extractGifs(out("big.zip"), out("u"), {}, 200'000).status, BareExtractionStatus::Extracted);
}

// Patches the declared uncompressed size of the only entry in both headers.
void declareSize(const fs::path& archive, uint32_t size) {
    std::string bytes = readFile(archive);
    const auto patch = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // The only entry's local header starts at byte 0, and its uncompressed-size field is at byte
    // 22.
    patch(22);                                            // local header
    patch(bytes.find(std::string("PK\x01\x02", 4)) + 24); // central header
    writeFile(archive, bytes);
}

TEST_F(ZipTest, DataLongerThanDeclaredIsNeverWrittenOut) {
    writeFile(out("bomb.gif"), std::string(1'000'000, '\0'));
    ZipWriteOptions deflate;
    deflate.level = 9;
    ASSERT_TRUE(WriteZip(out("bomb.zip"), {{out("bomb.gif"), "bomb.gif"}}, deflate).ok());
    // A million zero bytes deflate to little, but now declare only 10 bytes uncompressed.
    declareSize(out("bomb.zip"), 10);

    const BareExtraction result = extractGifs(out("bomb.zip"), out("t"));
    EXPECT_NE(result.status, BareExtractionStatus::Extracted);
    EXPECT_TRUE(folderListing(out("t")).empty());
}

TEST_F(ZipTest, ArchiveBehindAPrefixKeepsEveryOffsetRight) {
    const auto files = inputs({"a.gif", "b.gif"});
    ASSERT_TRUE(WriteZip(out("p.zip"), files, {}).ok());
    // 12345 bytes that are not zip data in front of the archive.
    const std::string prefix(12345, 'S');
    const int fd = ::open(out("sfx").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string error;
    ASSERT_TRUE(WriteZipBehindPrefix(fd, prefix, out("p.zip"), error)) << error;
    ::close(fd);

    const auto directory = ReadZipDirectory(out("sfx"));
    ASSERT_TRUE(directory);
    // The first entry starts right after the prefix, so the offsets were rewritten for it.
    EXPECT_EQ(directory->firstEntryOffset, prefix.size());
    EXPECT_EQ(directory->entryCount, 2u);
    const ProgramRun test = runProgram("unzip", {"-t", out("sfx").string()});
    EXPECT_EQ(test.exitCode, 0) << test.out << test.err; // no "extra bytes" warning either
    EXPECT_EQ(extractGifs(out("sfx"), out("t")).names, (std::vector<std::string>{"a.gif", "b.gif"}));
    EXPECT_EQ(readFile(out("t") / "a.gif"), readFile(files[0].file));
}

TEST(ZipNamesTest, BareNames) {
    // A name that merely starts or ends with dots is still bare; only "." and ".." are refused.
    for (const char* bare : {"x.gif", "a b.gif", "ünï.gif", "..x.gif", "x..gif", ".hidden.gif"})
        EXPECT_TRUE(IsBareFileName(bare)) << bare;
    for (const char* refused :
         {"", ".", "..", "../x.gif", "a/x.gif", "/x.gif", "a\\x.gif", "x\n.gif", "sub/"})
        EXPECT_FALSE(IsBareFileName(refused)) << refused;
    EXPECT_TRUE(HasGifExtension("x.GiF"));
    // ".gif" has no stem, so it does not count as a gif name.
    EXPECT_FALSE(HasGifExtension(".gif"));
    EXPECT_FALSE(HasGifExtension("x.gif.txt"));
}

} // namespace
