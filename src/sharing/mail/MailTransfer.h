#pragma once
// Sends one message over SMTP with libcurl (after a POP3 log-in when asked) on a worker thread that
// drives curl's multi interface, so the interface never waits on the network. The interface thread
// only hears about it, through the signals below, emitted in the thread the object lives in.
// cancel() stops the transfer at once, wherever it stands.

#include "MailMessage.h"
#include "MailServer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace cl {

struct MailJob {
    MailServer server;
    bool pop3Login = false; // log in to the POP3 server (same host) before sending
    MailMessage message;
};

enum class MailResult { Sent, Failed, Cancelled };

struct MailOutcome {
    MailResult result = MailResult::Failed;
    long code = 0;       // the server's reply code, or libcurl's error number when the server gave none
    QString description; // the server's reply or libcurl's explanation
};

class MailTransfer : public QObject {
    Q_OBJECT
public:
    explicit MailTransfer(QObject* parent = nullptr);
    // Cancels a transfer that still runs and waits for its thread.
    ~MailTransfer() override;

    // Starts the transfer; one at a time.
    void start(MailJob job);
    void cancel();
    bool running() const { return thread_.joinable() && !done_; }

signals:
    // A line of the dialogue with the server, as sent or received; authentication is hidden.
    void protocolLine(const QString& line);
    // The bytes of the message handed to the server so far.
    void bytesSent(qint64 bytes);
    // The POP3 log-in failed; the message is sent all the same.
    void pop3Failed(const QString& description);
    void finished(const cl::MailOutcome& outcome);

private:
    struct Run;
    void work(MailJob job);

    std::thread thread_;
    std::shared_ptr<Run> run_;
    std::atomic<bool> done_{true};
};

} // namespace cl
