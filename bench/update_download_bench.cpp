// Downloading a 50 MB enhanced cardlinker in place of a dropped one, against curl fetching the same
// URL from the same local server, in the same run.
//   download/ours   EnhancedDownload::run: Qt Network into an unnamed file beside the old one, the
//                   whole-cardlinker test, the flush to disk and the rename over the old file
//   download/curl   curl -s -o FILE URL
// The server is the tests' handler for Python's http.server on 127.0.0.1 (sendfile, no throttling).

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "collections/store/FileFacts.h"
#include "document/CardlinkerDocument.h"
#include "document/InstallationKeys.h"
#include "updates/EnhancedDownload.h"
#include "UpdateServer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cstdio>
#include <random>

namespace fs = std::filesystem;
using namespace cl;

namespace {

// 50 MiB = 52,428,800 bytes of attachment. The served file is larger by its GIF and record, so the
// checks use enhancedSize measured from disk.
constexpr size_t kAttachmentBytes = 50u * 1024 * 1024;
// The number of rounds used when the command line gives none.
constexpr int kRounds = 15;
// One name serves for the served file, the dropped file and curl's target.
const std::string kName = "banner.gif";

// A cardlinker carrying one attachment of `attachmentBytes` (0: none), written to `file`.
bool writeEnhanced(const fs::path& file, size_t attachmentBytes, const FieldCipher& cipher,
                   const fs::path& work) {
    // Both calls seed with 7, so the dropped and the enhanced cardlinker share banner and record
    // and differ only in the attachment.
    std::mt19937 rng(7);
    auto document = CardlinkerDocument::fromGifData(EncodeGif(banner(rng, 0.3)));
    if (!document) return false;
    document->record = realisticRecord(rng, 0);
    if (attachmentBytes > 0) {
        std::string data(attachmentBytes, '\0');
        std::independent_bits_engine<std::mt19937, 8, unsigned> bytes(rng);
        for (char& c : data)
            c = static_cast<char>(bytes());
        // The attachment is staged as setup.bin in the work folder and added as pending; main
        // deletes it after both files are written.
        writeFile(work / "setup.bin", data);
        if (!document->attachments.addPending(work / "setup.bin")) return false;
    }
    SaveOptions options;
    options.isNew = true;
    // A fixed save time keeps the written file independent of the clock.
    options.nowText = "24/12/2003 18:30:00";
    fs::create_directories(file.parent_path());
    return SaveCardlinkerFile(*document, {}, file, options, cipher) == SaveStatus::Saved;
}

} // namespace

int main(int argc, char** argv) {
    // Rounds are parsed before Qt starts; a result of 0 ends with exit code 2.
    const int rounds = bench::parseRounds(argc, argv, kRounds);
    if (rounds == 0) return 2;
    QCoreApplication app(argc, argv);
    if (!bench::available("curl")) {
        std::fprintf(stderr, "the peer is missing: install the Debian package curl\n");
        return 1;
    }
    const InstallationKeys keys = InstallationKeys::loadDefault();
    const FieldCipher cipher(keys.recordKey);

    BenchFolder home("cardlinker-update-bench");
    const fs::path site = home.path() / "site";
    const fs::path collection = home.path() / "Collections" / "Bench";
    const fs::path dropped = collection / kName;
    const fs::path curlTarget = home.path() / "curl" / kName;
    fs::create_directories(curlTarget.parent_path());
    std::printf("writing a cardlinker with a %zu MB attachment ...\n", kAttachmentBytes >> 20);
    if (!writeEnhanced(site / "cardlinker" / "full" / kName, kAttachmentBytes, cipher, home.path()) ||
        !writeEnhanced(dropped, 0, cipher, home.path())) {
        std::fprintf(stderr, "cannot write the cardlinkers\n");
        return 1;
    }
    fs::remove(home.path() / "setup.bin");
    // A successful download replaces the dropped file, so this copy restores it after each ours
    // round.
    const fs::path oldCopy = home.path() / "old.gif";
    fs::copy_file(dropped, oldCopy);
    const auto enhancedSize = static_cast<qint64>(fs::file_size(site / "cardlinker" / "full" / kName));

    // Serves the site folder; a non-empty error means it did not start.
    test::UpdateServer server(site);
    if (!server.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error));
        return 1;
    }
    const QString url = server.url(QStringLiteral("/cardlinker/full/") + QString::fromStdString(kName));

    QNetworkAccessManager network;
    RecordFileReader reader(keys);
    EnhancedDownload download(network, reader, TransferLimits{});

    std::vector<bench::Workload> work{
        {"download/ours",
         [&] {
             // Counts as success only when the file was replaced and the received byte count
             // equals the served file's size.
             const DownloadOutcome outcome = download.run({QUrl(url), dropped});
             return outcome.result == DownloadResult::Replaced && outcome.received == enhancedSize;
         },
         [&] { fs::copy_file(oldCopy, dropped, fs::copy_options::overwrite_existing); }},
        {"download/curl",
         [&] {
             // curl -s without -f still exits 0 on an HTTP error status, so the size check also
             // confirms the body is the full file.
             return bench::runQuietly({"curl", "-s", "-o", curlTarget.string(), url.toStdString()}) &&
                    static_cast<qint64>(fs::file_size(curlTarget)) == enhancedSize;
         },
         [&] { fs::remove(curlTarget); }},
    };
    // Prints the size in MiB, dividing by 1024 * 1024.
    std::printf("%.1f MB from %s\n", static_cast<double>(enhancedSize) / (1024.0 * 1024.0), qPrintable(url));
    if (!bench::runRounds(work, rounds)) return 1;
    bench::printTimes(work);
    bench::printRatioHeader();
    bench::printRatio("ours / curl", work[0], work[1], 1.3);
    return 0;
}
