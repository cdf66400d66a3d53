// Packaging and sending, each timed against an outside program doing the same work in the same run:
//   package/ours-stored    BuildPackage of 1,000 cardlinkers into a zip, stored (the default)
//   package/zip-stored     zip -q -0 of the same files
//   package/ours-deflate1  the same with compressionPackage "Yes" (deflate at level 1)
//   package/zip-deflate1   zip -q -1 of the same files
//   mail/ours              MailTransfer of a message carrying a 20 MB package to a local aiosmtpd
//   mail/curl              curl --upload-file of the same message, as ours sent it, to the same server

#include "BenchCardlinkers.h"
#include "BenchRounds.h"
#include "document/InstallationKeys.h"
#include "sharing/mail/MailTransfer.h"
#include "sharing/packages/BuildPackage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using namespace cl;
using namespace cl::bench;

namespace {

constexpr int kFiles = 1000;
constexpr size_t kPackageBytes = 20 * 1024 * 1024;

// Answers every packaging question without a user: ask gives OK, each password and collection
// choice is declined, and the package file is always the fixed path passed in, so every build
// writes the same zip that removeOurs deletes after the round.
class FixedDialogs final : public PackageDialogs {
public:
    explicit FixedDialogs(QString file) : file_(std::move(file)) {}
    QString ask(const QString&, const QStringList&, Alignment) override { return answer::OK; }
    std::optional<QString> askPackagePassword() override { return std::nullopt; }
    std::optional<QString> choosePackageFile(const QString&) override { return file_; }
    std::optional<QString> askZipPassword() override { return std::nullopt; }
    std::optional<QString> chooseCollection(const QString&) override { return std::nullopt; }

private:
    QString file_;
};

// Ignores progress and never requests cancelling, so BuildPackage always runs to its end.
class NoProgress final : public PackageProgress {
public:
    void open(const QString&) override {}
    void setPercent(int) override {}
    bool cancelRequested() override { return false; }
    void close() override {}
};

// The local SMTP server of the tests, kept running for the whole benchmark.
class SmtpServer {
public:
    // Waits without a time limit for python3 to start, then in one-second steps until a line can
    // be read or the process stops. Only a first line of the form "READY <port>" sets port_, for
    // example "READY 2525" gives mid(6) = "2525" and port 2525. Any other line, or an early exit
    // that leaves an empty line, keeps port_ at 0, which main treats as failure.
    explicit SmtpServer(const fs::path& outdir) {
        process_.start("/usr/bin/python3",
                       {QString(SHARING_PEERS) + "/smtp_peer.py", QString::fromStdString(outdir.string())});
        process_.waitForStarted(-1);
        while (!process_.canReadLine() && process_.state() == QProcess::Running)
            process_.waitForReadyRead(1000);
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith("READY ")) port_ = line.mid(6).toInt();
    }
    // Kills the server and waits for it, so no python3 process is left behind once main returns.
    ~SmtpServer() {
        process_.kill();
        process_.waitForFinished(-1);
    }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// Fills the file with xorshift64 output from a fixed seed, so every run writes the same bytes.
// Each step writes 8 bytes and the last step writes only the rest: a size of 10 writes 8 bytes,
// then min(8, 2) = 2. kPackageBytes is a multiple of 8, so here every step writes a full 8 bytes.
void writeRandom(const fs::path& file, size_t size) {
    std::ofstream out(file, std::ios::binary);
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (size_t i = 0; i < size; i += sizeof x) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        out.write(reinterpret_cast<const char*>(&x),
                  static_cast<std::streamsize>(std::min(sizeof x, size - i)));
    }
}

// MailTransfer reports through its finished signal, so a local event loop runs until that signal
// arrives. The result stays Failed unless the outcome says otherwise. The lambda captures this
// call's locals while the transfer is reused in every mail round, so the connection has to be
// removed before returning.
bool sendWithOurs(MailTransfer& transfer, const MailJob& job) {
    QEventLoop loop;
    MailResult result = MailResult::Failed;
    const auto connection =
        QObject::connect(&transfer, &MailTransfer::finished, &loop, [&](const MailOutcome& outcome) {
            result = outcome.result;
            loop.quit();
        });
    transfer.start(job);
    loop.exec();
    QObject::disconnect(connection);
    return result == MailResult::Sent;
}

// Deletes each entry with fs::remove, which handles files and empty folders; the received folder
// holds only the message files the server writes.
void emptyFolder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = parseRounds(argc, argv, 9);
    if (rounds == 0) return 2;
    // Both outside programs are checked before anything is written.
    for (const char* program : {"zip", "curl"})
        if (!available(program)) {
            std::fprintf(stderr, "%s is missing: install the package %s\n", program, program);
            return 1;
        }

    const FieldCipher cipher(InstallationKeys::loadDefault().recordKey);
    std::printf("Preparing %d banners and a %zu-byte package...\n", kFiles, kPackageBytes);
    const BenchFolder folder("sharing-bench");
    std::vector<std::string> files;
    QStringList paths;
    // Each path is kept twice: as std::string for the zip command lines and as a QStringList for
    // PackageList.
    for (const BenchFile& file : WriteRealisticCardlinkers(folder.path() / "banners", kFiles, cipher)) {
        files.push_back(file.path.string());
        paths.append(QString::fromStdString(file.path.string()));
    }

    // --- packaging ---
    const QString ours = QString::fromStdString((folder.path() / "ours.zip").string());
    const std::string peer = (folder.path() / "peer.zip").string();
    FixedDialogs dialogs(ours);
    NoProgress progress;
    const PackageSetup setup{QString::fromStdString(folder.path().string()) + "/", {}};
    // Each call builds fresh Settings and a fresh PackageList, so no round depends on an earlier
    // one; deflate picks compressionPackage "Yes" or "No".
    const auto buildOurs = [&](bool deflate) {
        Settings settings;
        settings.zipInstaller = "Yes";
        settings.compressionPackage = deflate ? "Yes" : "No";
        PackageList list;
        list.add(paths, dialogs);
        return BuildPackage(list, PackageMode::Package, "bench", settings, setup, dialogs, progress).status ==
               PackageStatus::Built;
    };
    // -j stores bare file names, as the package does. The command lines are built once, outside
    // the timed work.
    const auto zipStored = withFiles({"zip", "-q", "-j", "-0", peer}, files);
    const auto zipDeflate = withFiles({"zip", "-q", "-j", "-1", peer}, files);
    const auto removeOurs = [&] { fs::remove(ours.toStdString()); };
    // zip adds to an archive that already exists, so peer.zip is deleted after each round to make
    // every run start a new archive.
    const auto removePeer = [&] { fs::remove(peer); };

    // --- mail ---
    const fs::path received = folder.path() / "received";
    fs::create_directories(received);
    // Started once and used for all mail rounds; each message it receives is written into
    // received.
    SmtpServer server(received);
    if (server.port() == 0) {
        std::fprintf(stderr, "the local SMTP server did not start: install python3-aiosmtpd\n");
        return 1;
    }
    const fs::path package = folder.path() / "Travel installer.exe";
    writeRandom(package, kPackageBytes);
    MailJob job;
    job.server = *ParseMailServer("127.0.0.1:" + std::to_string(server.port()));
    job.message.from = "me@example.com";
    job.message.to = "ann@example.com";
    job.message.subject = "Travel";
    job.message.text = "A collection for you.\r\n\r\n";
    job.message.attachments = {package};
    MailTransfer transfer;
    // This untimed first send also produces the exact message that curl uploads later, so both
    // workloads send the same bytes.
    if (!sendWithOurs(transfer, job)) {
        std::fprintf(stderr, "the first send failed\n");
        return 1;
    }
    const fs::path message = folder.path() / "message.eml";
    // The first message is moved out of received before the folder is emptied, so the file curl
    // uploads survives every emptyReceived.
    fs::rename(received / "1.eml", message);
    emptyFolder(received);
    // Prints the size in decimal megabytes, 1e6 bytes each.
    std::printf("message: %.1f MB\n", static_cast<double>(fs::file_size(message)) / 1e6);
    const std::vector<std::string> curl = {
        "curl",          "--silent",
        "--show-error",  "smtp://127.0.0.1:" + std::to_string(server.port()),
        "--mail-from",   "me@example.com",
        "--mail-rcpt",   "ann@example.com",
        "--upload-file", message.string()};
    // Clears the received messages after each mail round, so the folder does not grow across
    // rounds.
    const auto emptyReceived = [&] { emptyFolder(received); };

    // The order matters: the ratios below pair entries by index, 0 with 1, 2 with 3, and 4 with 5.
    std::vector<Workload> work = {
        {"package/ours-stored", [&] { return buildOurs(false); }, removeOurs},
        {"package/zip-stored", [&] { return runQuietly(zipStored); }, removePeer},
        {"package/ours-deflate1", [&] { return buildOurs(true); }, removeOurs},
        {"package/zip-deflate1", [&] { return runQuietly(zipDeflate); }, removePeer},
        {"mail/ours", [&] { return sendWithOurs(transfer, job); }, emptyReceived},
        {"mail/curl", [&] { return runQuietly(curl); }, emptyReceived},
    };
    if (!runRounds(work, rounds)) return 1;
    printTimes(work);
    printRatioHeader();
    printRatio("package stored / zip -0", work[0], work[1], 1.2);
    printRatio("package level 1 / zip -1", work[2], work[3], 1.2);
    printRatio("mail / curl --upload-file", work[4], work[5], 1.5);
    return 0;
}
