// Searching and backing up collections, each timed against an outside program doing the same
// work on the same files in the same run:
//   search/ours      RunSearch for one word in every field of 10,000 cardlinkers in 10 collections
//   search/grep      grep -rli of the same word over the same folders
//   backup/ours-0    RunBackup of one collection of 1,000 cardlinkers, stored (the default)
//   backup/zip-0     zip -q -r -0 of the same folders
//   backup/ours-1    the same with compressionBackup "Yes" (deflate at level 1)
//   backup/zip-1     zip -q -r -1 of the same folders

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "document/GifEncoder.h"
#include "document/InstallationKeys.h"
#include "search/backup/BackupRun.h"
#include "search/find/SearchRun.h"
#include "search/find/SearchScope.h"

#include <QCoreApplication>

#include <cstdio>

namespace fs = std::filesystem;
using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kCollections = 10;
constexpr int kPerCollection = 1000;
constexpr int kBackupCollections = 1;
const char* const kWord = "zebrafish";

// Every 97th file carries the word in its description, where grep can see it as well.
void writeLibrary(const fs::path& root, const FieldCipher& cipher) {
    const fs::path first = root / "Collection 0";
    const auto files = WriteRealisticCardlinkers(first, kPerCollection, cipher);
    std::mt19937 rng(7);
    for (int n = 0; n < kPerCollection; n += 97) {
        CardlinkerRecord record = realisticRecord(rng, n);
        record.description += std::string(" about the ") + kWord + ".";
        writeFile(files[static_cast<size_t>(n)].path,
                  cardlinkerFile(EncodeGif(banner(rng, 0.3)), record, cipher));
    }
    for (int c = 1; c < kCollections; ++c)
        fs::copy(first, root / ("Collection " + std::to_string(c)));
}

class Answers final : public BackupQuestions {
public:
    explicit Answers(QString file) : file_(std::move(file)) {}
    std::optional<QString> askPassword() override { return std::nullopt; }
    std::optional<QString> chooseZipFile(const QString&) override { return file_; }

private:
    QString file_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = parseRounds(argc, argv, 7);
    if (rounds == 0) return 2;
    if (!available("grep") || !available("zip")) {
        std::fprintf(stderr, "needs grep and zip (apt-get install zip)\n");
        return 1;
    }
    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);
    BenchFolder home("cardlinker-search-bench");
    const fs::path root = home.path() / "Collections";
    std::printf("writing %d cardlinkers ...\n", kCollections * kPerCollection);
    writeLibrary(root, cipher);
    const QString rootText = QString::fromStdString(root.string());

    CardlinkerFieldReader reader{FieldCipher(keys.recordKey)};
    const QStringList scope = SearchScope(rootText);
    int hits = 0;
    const int expectedHits = kCollections * ((kPerCollection + 96) / 97);
    SearchHooks hooks;
    hooks.hit = [&hits](const SearchHit&) {
        ++hits;
        return AfterHit::Continue;
    };
    const std::vector<std::string> grep{"grep", "-rli", kWord, root.string()};

    const fs::path zip = home.path() / "backup.zip";
    std::vector<BackupEntry> entries = BackupEntries(rootText);
    for (int c = 0; c < kBackupCollections; ++c)
        entries[static_cast<size_t>(c)].checked = true;
    const auto backup = [&](int level) {
        BackupJob job;
        job.entries = entries;
        job.collectionsRoot = rootText;
        job.level = level;
        Answers answers(QString::fromStdString(zip.string()));
        return RunBackup(job, answers, {}).status == BackupStatus::Written;
    };
    const auto zipPeer = [&](const char* level) {
        std::vector<std::string> args{"sh", "-c",
                                      "cd \"$0\" && zip -q -r " + std::string(level) +
                                          " \"$1\" \"Collection 0\"",
                                      root.string(), zip.string()};
        return runQuietly(args);
    };
    const auto removeZip = [&zip] { fs::remove(zip); };

    std::vector<Workload> search{
        {"search/ours",
         [&] {
             hits = 0;
             RunSearch(SearchSettings{}, QString::fromLatin1(kWord), scope, reader, hooks);
             return hits == expectedHits;
         }},
        {"search/grep", [&] { return runQuietly(grep); }},
    };
    std::vector<Workload> stored{{"backup/ours-0", [&] { return backup(0); }, removeZip},
                                 {"backup/zip-0", [&] { return zipPeer("-0"); }, removeZip}};
    std::vector<Workload> deflated{{"backup/ours-1", [&] { return backup(1); }, removeZip},
                                   {"backup/zip-1", [&] { return zipPeer("-1"); }, removeZip}};
    if (!runRounds(search, rounds) || !runRounds(stored, rounds) || !runRounds(deflated, rounds)) return 1;
    printTimes(search);
    printTimes(stored);
    printTimes(deflated);
    printRatioHeader();
    printRatio("search ours / grep -rli", search[0], search[1], 2.0);
    printRatio("backup stored ours / zip -0", stored[0], stored[1], 1.2);
    printRatio("backup level 1 ours / zip -1", deflated[0], deflated[1], 1.2);
    return 0;
}
