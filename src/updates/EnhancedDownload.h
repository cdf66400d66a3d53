#pragma once
// The download of an enhanced version in place of the user's cardlinker. The new content is written
// straight into a file beside the old one that has no name until it is complete; it takes the old
// file's name only when the transfer ended without error with status 200, every announced byte
// arrived and the result is a whole cardlinker. Otherwise the old file stays as it was and the
// download leaves nothing behind.

#include "collections/store/FileFacts.h"
#include "updates/UpdateHttp.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <vector>

namespace cl {

struct DownloadJob {
    QUrl url;
    std::filesystem::path target; // the cardlinker to replace
};

enum class DownloadResult {
    Replaced,
    Cancelled,
    NoAddress,     // nothing valid to download from
    HttpError,     // an answer other than 200
    Broken,        // the connection failed or broke
    TimedOut,      // the server stopped sending
    Incomplete,    // fewer bytes than announced
    TooLarge,      // beyond the download limit
    NotCardlinker, // the answer is no whole cardlinker
    WriteFailed,   // the folder could not take the new file
};

struct DownloadOutcome {
    DownloadResult result = DownloadResult::WriteFailed;
    int status = 0;
    qint64 received = 0;
    qint64 announced = -1;
    QString detail; // the network's own description of a failure
};

class EnhancedDownload : public QObject {
    Q_OBJECT
public:
    EnhancedDownload(QNetworkAccessManager& network, CardlinkerReader& reader, TransferLimits limits)
        : network_(network), reader_(reader), limits_(limits) {}

    // Downloads and replaces; waits with the event loop running.
    DownloadOutcome run(const DownloadJob& job);
    // Stops a running download; run() then gives Cancelled.
    void cancel();
    bool running() const { return reply_ != nullptr; }

signals:
    // The request has reached the server at `address`.
    void connected(const QString& address);
    // `announced` is -1 while no length is known.
    void progress(qint64 received, qint64 announced);

private:
    bool transfer(const QUrl& url, int fd);
    void takeData(int fd);
    void startWriteBack(int fd);
    bool refuseByHeaders();
    void stop(DownloadResult why);
    bool judgeFinishedReply();
    bool endedEarly();

    QNetworkAccessManager& network_;
    CardlinkerReader& reader_;
    TransferLimits limits_;
    QPointer<QNetworkReply> reply_;
    DownloadOutcome outcome_;
    bool stopped_ = false;
    std::vector<char> piece_; // kept between reads: a fresh megabyte per read costs page faults
    qint64 writtenBack_ = 0;
};

// What went wrong, in the words of the download window; empty for Replaced and Cancelled.
QString DownloadFailureText(const DownloadOutcome& outcome);

} // namespace cl
