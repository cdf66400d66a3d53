#pragma once
// Sending from the mail window: the checks before sending, the message put together from the
// window's fields, the signature and the attachments, and the send itself with its progress,
// messages and clean-up. The windows plug in through MailDialogs and MailProgress.

#include "collections/store/UserDialogs.h"
#include "ConnectionState.h"
#include "core/Settings.h"
#include "MailTransfer.h"

#include <QLocale>

#include <functional>
#include <optional>

namespace cl {

class MailDialogs : public UserDialogs {
public:
    // Opens the preferences dialog on its "User Information" page.
    virtual void openUserPreferences() = 0;
};

// The MailProgressWindow.
class MailProgress {
public:
    virtual ~MailProgress() = default;
    virtual void open(const QString& toLine) = 0; // "Sending Mail To: " and the To text
    virtual void setStatus(const QString& text) = 0;
    virtual void setPercent(int percent) = 0;
    virtual void close() = 0;
};

// What the user filled in.
struct MailForm {
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString message;
    bool useSignature = false;
    bool attachCurrent = false;
    bool attachPersonal = false;
};

struct MailSetup {
    QString signatureFolder;   // ending in "/"
    QString currentCardlinker; // the BrowserWindow's current cardlinker
    QString packageFile;       // the package built for this mail; deleted when the send ends
    // How the server is reached beyond the settings.
    int pop3Port = 110;
    TlsPolicy tls = TlsPolicy::WhenOffered;
    QString caFile;
    int successPauseMs = 1000; // the status stays readable this long after a successful send
    std::function<void()> playSentSound;
};

// The checks of the addresses and the server before anything else happens; on failure the message
// was shown (and for the user's own address and the server, the preferences opened).
bool CheckBeforeSending(const MailForm& form, const Settings& settings, MailDialogs& dialogs);

enum class ConnectDecision { Go, Stop };
// A modem user without a connection is asked to connect, and `dial` is tried; the caller then
// waits a second before sending.
ConnectDecision ConnectBeforeSending(const Settings& settings, Connection state, UserDialogs& dialogs,
                                     const std::function<bool()>& dial);

// The size of a mailed package as the mail window's top text gives it, in kilobytes:
// round(size x 1.4 / 1024) with the user's separators, "1" when that is 0.
QString PackageMailKilobytes(qint64 packageSize, const QLocale& locale = QLocale::system());

// The files to attach, in order: the package, the current cardlinker when ticked, and the files of
// the Signature folder but "Signature.txt" when ticked.
std::vector<std::filesystem::path> MailAttachments(const MailForm& form, const MailSetup& setup);

// The text part: the message, two line breaks, and the signature when one is wanted. Nothing when
// the signature is missing and the user does not want to send without it.
std::optional<std::string> MailText(const MailForm& form, const MailSetup& setup, UserDialogs& dialogs);

class MailSending : public QObject {
    Q_OBJECT
public:
    MailSending(const Settings& settings, MailDialogs& dialogs, MailProgress& progress,
                QObject* parent = nullptr);

    // Sends the form (after CheckBeforeSending); `finished` follows in every case.
    void send(const MailForm& form, const MailSetup& setup);
    // The progress window's "Cancel": the transfer stops and the window closes.
    void cancel();
    bool busy() const { return busy_; }

signals:
    void finished(cl::MailResult result);

private:
    void onLine(const QString& line);
    void onBytesSent(qint64 bytes);
    void onFinished(const MailOutcome& outcome);
    void end(MailResult result);

    const Settings& settings_;
    MailDialogs& dialogs_;
    MailProgress& progress_;
    MailTransfer transfer_;
    MailSetup setup_;
    QString server_;
    long long estimate_ = 0;
    bool transferStarted_ = false;
    bool progressOpen_ = false;
    bool busy_ = false;
};

} // namespace cl
