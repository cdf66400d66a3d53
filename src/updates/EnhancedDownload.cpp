#include "updates/EnhancedDownload.h"

#include "base/FileIO.h"
#include "updates/WholeCardlinker.h"

#include <QEventLoop>

#include <fcntl.h>

#include <memory>
#include <string>

namespace cl {

namespace {

constexpr qint64 kReadPiece = 1 << 20;
constexpr qint64 kWriteBackStep = 8 << 20;

// The file being written, by a name any reader can open while it has none of its own yet.
std::filesystem::path pathOfDescriptor(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

bool isRedirect(int status) {
    return status >= 300 && status < 400;
}

} // namespace

DownloadOutcome EnhancedDownload::run(const DownloadJob& job) {
    outcome_ = {};
    stopped_ = false;
    writtenBack_ = 0;
    if (!job.url.isValid() || job.url.isEmpty()) {
        outcome_.result = DownloadResult::NoAddress;
        return outcome_;
    }
    // Unless the transfer or the test says otherwise, a failure below is the folder's.
    outcome_.result = DownloadResult::WriteFailed;
    auto replacement = FileReplacement::prepare(job.target, [&](int fd) {
        if (!transfer(job.url, fd)) return false;
        if (IsWholeCardlinker(pathOfDescriptor(fd), reader_)) return true;
        outcome_.result = DownloadResult::NotCardlinker;
        return false;
    });
    if (replacement && replacement->commit()) outcome_.result = DownloadResult::Replaced;
    return outcome_;
}

void EnhancedDownload::cancel() {
    stop(DownloadResult::Cancelled);
}

// Fills `fd` with the answer; true when the whole announced body arrived with status 200.
bool EnhancedDownload::transfer(const QUrl& url, int fd) {
    const std::unique_ptr<QNetworkReply> reply(network_.get(UpdateRequest(url, limits_)));
    reply_ = reply.get();
    // Bounded: when the disk is slower than the network, the server waits instead of the download
    // piling up in memory.
    reply->setReadBufferSize(kReadPiece);
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::requestSent, this, [this] { emit connected(reply_->url().host()); });
    connect(reply.get(), &QNetworkReply::metaDataChanged, this, [this] { refuseByHeaders(); });
    connect(reply.get(), &QNetworkReply::readyRead, this, [this, fd] { takeData(fd); });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    if (!stopped_) takeData(fd); // what arrived with the end
    const bool complete = !stopped_ && judgeFinishedReply();
    reply_.clear();
    return complete;
}

// Refuses an answer whose headers already show that it cannot be used.
bool EnhancedDownload::refuseByHeaders() {
    if (stopped_ || !reply_) return true;
    const int status = HttpStatusOf(*reply_);
    if (status == 0 || isRedirect(status)) return false; // not the final answer yet
    outcome_.status = status;
    outcome_.announced = AnnouncedLengthOf(*reply_);
    if (status != 200)
        stop(DownloadResult::HttpError);
    else if (outcome_.announced > limits_.downloadLimitBytes)
        stop(DownloadResult::TooLarge);
    return stopped_;
}

void EnhancedDownload::takeData(int fd) {
    if (!reply_ || refuseByHeaders()) return;
    // Whatever is available is read, even while the status still reads as a redirect: data left
    // unread fills the bounded buffer, and the transfer would then stall until the server gives up.
    // Bytes that are not the final answer's fail the length and cardlinker checks.
    piece_.resize(kReadPiece);
    while (reply_ && !stopped_ && reply_->bytesAvailable() > 0) {
        const qint64 available = reply_->bytesAvailable();
        if (outcome_.received + available > limits_.downloadLimitBytes) return stop(DownloadResult::TooLarge);
        const qint64 read = reply_->read(piece_.data(), std::min(available, kReadPiece));
        if (read <= 0) break;
        if (!writeAll(fd, std::string_view(piece_.data(), static_cast<size_t>(read))))
            return stop(DownloadResult::WriteFailed);
        outcome_.received += read;
        startWriteBack(fd);
    }
    emit progress(outcome_.received, outcome_.announced);
}

// Hands what has arrived to the disk while the rest is still coming, so that the flush before the
// rename has little left to do.
void EnhancedDownload::startWriteBack(int fd) {
    if (outcome_.received - writtenBack_ < kWriteBackStep) return;
    ::sync_file_range(fd, writtenBack_, outcome_.received - writtenBack_, SYNC_FILE_RANGE_WRITE);
    writtenBack_ = outcome_.received;
}

void EnhancedDownload::stop(DownloadResult why) {
    if (stopped_) return;
    stopped_ = true;
    outcome_.result = why;
    if (reply_) reply_->abort();
}

bool EnhancedDownload::judgeFinishedReply() {
    outcome_.status = HttpStatusOf(*reply_);
    const auto error = reply_->error();
    // Errors below the proxy range are the connection's own (refused, closed, too many redirects):
    // the status of the last answer seen then says nothing about the download.
    const bool connectionError =
        error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        outcome_.result = DownloadResult::TimedOut; // we did not cancel it: the transfer time-out did
    } else if (outcome_.status != 200 && outcome_.status != 0 && !connectionError) {
        outcome_.result = DownloadResult::HttpError;
    } else if (outcome_.status == 200 && endedEarly()) {
        // Whether the closing side reported an error or a clean end depends on timing; the short
        // body is what both mean.
        outcome_.result = DownloadResult::Incomplete;
    } else if (error != QNetworkReply::NoError || outcome_.status == 0) {
        outcome_.result = DownloadResult::Broken;
        outcome_.detail = reply_->errorString();
    } else {
        return true;
    }
    return false;
}

bool EnhancedDownload::endedEarly() {
    // The final answer's own headers: what was seen while redirects were followed may be stale.
    outcome_.announced = AnnouncedLengthOf(*reply_);
    // More bytes than a length can only come when that length was a redirect's (its "0" can stay in
    // the headers after the redirect was followed): the final answer announced none that we know.
    if (outcome_.announced >= 0 && outcome_.received > outcome_.announced) outcome_.announced = -1;
    return outcome_.announced >= 0 && outcome_.received < outcome_.announced;
}

QString DownloadFailureText(const DownloadOutcome& outcome) {
    const QString kept = QStringLiteral(" Your current version stays as it is.");
    switch (outcome.result) {
    case DownloadResult::Replaced:
    case DownloadResult::Cancelled:
        return {};
    case DownloadResult::NoAddress:
        return QStringLiteral("Update failed: no valid address to download from.") + kept;
    case DownloadResult::HttpError:
        return QStringLiteral("Update failed: the server answered with status %1.").arg(outcome.status) +
               kept;
    case DownloadResult::Broken:
        return QStringLiteral("Update failed: %1.").arg(outcome.detail) + kept;
    case DownloadResult::TimedOut:
        return QStringLiteral("Update failed: the server stopped sending.") + kept;
    case DownloadResult::Incomplete:
        return QStringLiteral("Update failed: the download ended early.") + kept;
    case DownloadResult::TooLarge:
        return QStringLiteral("Update failed: the enhanced version is larger than updates may be.") + kept;
    case DownloadResult::NotCardlinker:
        return QStringLiteral("Update failed: the server did not send a Cardlinker.") + kept;
    case DownloadResult::WriteFailed:
        return QStringLiteral("Update failed: the collection folder could not take the new file.") + kept;
    }
    return {};
}

} // namespace cl
