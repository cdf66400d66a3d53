/*
 * Prepares and runs a send from the mail window. The free functions check the form and the
 * settings, decide whether to dial a modem, and assemble the attachment list and the text part.
 * MailSending::send puts them into a MailJob for its MailTransfer and follows that transfer's
 * signals to update the progress window. Its early returns and the transfer's outcome both reach
 * end(), which deletes the package file, closes the window, clears busy_ and emits finished.
 */
#include "SendMail.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "collections/store/StoreFolders.h"
#include "core/PathLookup.h"
#include "MailAddresses.h"
#include "MailMessages.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cmath>

namespace cl {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSignatureFile = "Signature.txt";

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

bool CheckBeforeSending(const MailForm& form, const Settings& settings, MailDialogs& dialogs) {
    // An empty To is refused by the '@' test, whatever IsValidAddressList says of an empty list.
    const bool toValid = form.to.contains(u'@') && IsValidAddressList(utf8(form.to));
    if (!toValid || !IsValidAddressList(utf8(form.cc)) || !IsValidAddressList(utf8(form.bcc))) {
        dialogs.inform(message::InvalidRecipient);
        return false;
    }
    QString problem;
    // Only the first of these three problems is shown, and the preferences then open so it can be
    // corrected.
    if (!MailboxAddress(settings.EmailAddress))
        problem = message::NoOwnAddress;
    else if (trimmed(settings.SMTPserver).empty())
        problem = message::NoSmtpServer;
    else if (!ParseMailServer(settings.SMTPserver))
        problem = message::badSmtpServer(QString::fromStdString(settings.SMTPserver));
    if (problem.isEmpty()) return true;
    dialogs.inform(problem);
    dialogs.openUserPreferences();
    return false;
}

ConnectDecision ConnectBeforeSending(const Settings& settings, Connection state, UserDialogs& dialogs,
                                     const std::function<bool()>& dial) {
    // There is nothing to do unless the connection type is exactly "Modem" and there is no
    // connection yet.
    if (settings.connectionType != "Modem" || state != Connection::NotConnected) return ConnectDecision::Go;
    if (isYes(settings.askBeforeConnectingModem) &&
        dialogs.ask(message::connectForMail(), {answer::Yes, answer::No}, Alignment::Center) != answer::Yes)
        return ConnectDecision::Stop;
    // A missing dial function counts as a failed dial.
    return dial && dial() ? ConnectDecision::Go : ConnectDecision::Stop;
}

QString PackageMailKilobytes(qint64 packageSize, const QLocale& locale) {
    // Negative sizes count as 0. For example, 10240 bytes gives 10240 x 1.4 / 1024 = 14, while 200
    // bytes gives 0.27, which rounds to 0 and is shown as 1.
    const auto kilobytes = std::llround(static_cast<double>(std::max<qint64>(packageSize, 0)) * 1.4 / 1024.0);
    return locale.toString(std::max<long long>(kilobytes, 1));
}

std::vector<fs::path> MailAttachments(const MailForm& form, const MailSetup& setup) {
    std::vector<fs::path> files;
    if (!setup.packageFile.isEmpty()) files.push_back(toFsPath(setup.packageFile));
    if (form.attachCurrent && !setup.currentCardlinker.isEmpty())
        files.push_back(toFsPath(setup.currentCardlinker));
    if (form.attachPersonal) {
        const QStringList personal =
            QDir(setup.signatureFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        // The signature text goes into the body, not among the attachments, and it is matched
        // ignoring case, as the listing is sorted. signatureFolder must end in "/" for the path
        // built below.
        for (const QString& name : personal)
            if (name.compare(QString::fromLatin1(kSignatureFile.data()), Qt::CaseInsensitive) != 0)
                files.push_back(toFsPath(setup.signatureFolder + name));
    }
    return files;
}

std::optional<std::string> MailText(const MailForm& form, const MailSetup& setup, UserDialogs& dialogs) {
    std::string text = WithCrLf(utf8(form.message)) + "\r\n\r\n";
    if (!form.useSignature) return text;
    const fs::path file = findEntryIgnoringCase(toFsPath(setup.signatureFolder), kSignatureFile);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        // Answering No makes send() end as Cancelled.
        if (dialogs.ask(message::MissingSignature, {answer::Yes, answer::No}, Alignment::Center) !=
            answer::Yes)
            return std::nullopt;
        return text;
    }
    const auto signature = readWholeFile(file);
    if (!signature) {
        // A signature that cannot be read is reported, and the mail goes on without it.
        dialogs.inform(message::ErrorOccurred);
        return text;
    }
    return text + WithCrLf(decodeText(*signature));
}

MailSending::MailSending(const Settings& settings, MailDialogs& dialogs, MailProgress& progress,
                         QObject* parent)
    : QObject(parent), settings_(settings), dialogs_(dialogs), progress_(progress) {
    // With this object as the context, the transfer's signals reach these slots in this object's
    // thread.
    connect(&transfer_, &MailTransfer::protocolLine, this, &MailSending::onLine);
    connect(&transfer_, &MailTransfer::bytesSent, this, &MailSending::onBytesSent);
    connect(&transfer_, &MailTransfer::pop3Failed, this, [this] { dialogs_.inform(message::Pop3Error); });
    connect(&transfer_, &MailTransfer::finished, this, &MailSending::onFinished);
}

void MailSending::send(const MailForm& form, const MailSetup& setup) {
    busy_ = true;
    setup_ = setup;
    transferStarted_ = false;
    // The window opens before MailText runs, so the missing-signature question appears over it,
    // and each early return below closes it through end().
    progress_.open(message::SendingMailTo + form.to);
    progressOpen_ = true;
    progress_.setPercent(0);

    MailJob job;
    job.message.attachments = MailAttachments(form, setup);
    const auto text = MailText(form, setup, dialogs_);
    if (!text) return end(MailResult::Cancelled);
    job.message.text = *text;

    const auto server = ParseMailServer(settings_.SMTPserver);
    if (!server) return end(MailResult::Failed); // CheckBeforeSending has told the user
    job.server = *server;
    job.server.pop3Port = setup.pop3Port;
    job.server.tls = setup.tls;
    job.server.caFile = utf8(setup.caFile);
    job.server.user = settings_.userIdSMTP;
    job.server.password = settings_.passwordSMTP;
    // The same user and password serve both SMTP and the POP3 log-in, and the log-in is tried only
    // when both are set.
    job.pop3Login = !settings_.userIdSMTP.empty() && !settings_.passwordSMTP.empty();
    if (job.pop3Login) progress_.setStatus(message::LoggingIn);
    server_ = QString::fromStdString(server->host);

    job.message.from = settings_.EmailAddress;
    job.message.to = utf8(form.to);
    job.message.cc = utf8(form.cc);
    job.message.bcc = utf8(form.bcc);
    // With copy-me set, the user's own address is added to Bcc, preceded by ", " only when Bcc
    // already holds non-blank text.
    if (isYes(settings_.emailCopyme))
        job.message.bcc += (trimmed(job.message.bcc).empty() ? "" : ", ") + settings_.EmailAddress;
    job.message.subject = utf8(form.subject);
    // The estimate is kept for onBytesSent, which turns byte counts into a percentage of it.
    estimate_ = MailSizeEstimate(job.message.attachments);
    transfer_.start(std::move(job));
}

void MailSending::cancel() {
    transfer_.cancel();
    // Clearing progressOpen_ keeps any signals that still arrive from writing to the closed
    // window.
    if (progressOpen_) progress_.close();
    progressOpen_ = false;
}

void MailSending::onLine(const QString& line) {
    if (progressOpen_) progress_.setStatus(line);
}

void MailSending::onBytesSent(qint64 bytes) {
    if (!progressOpen_) return;
    // Only the first report shows the start line, and each report then replaces it with the
    // in-progress status.
    if (!transferStarted_) progress_.setStatus(QStringLiteral("Start transfer to ") + server_);
    transferStarted_ = true;
    progress_.setStatus(message::TransferInProgress);
    // Bytes can pass the estimate, hence the cap: 5000 of 20000 gives 25, and 30000 gives 100. A
    // zero estimate shows 100.
    const auto percent = estimate_ == 0 ? 100 : std::min<long long>(100, bytes * 100 / estimate_);
    progress_.setPercent(static_cast<int>(percent));
}

void MailSending::onFinished(const MailOutcome& outcome) {
    if (outcome.result == MailResult::Failed) {
        if (progressOpen_)
            progress_.setStatus(
                QStringLiteral("ERROR Event: %1%2").arg(outcome.code).arg(outcome.description));
        dialogs_.inform(message::SmtpError);
    }
    // A cancelled send shows no message, and failed and cancelled sends end at once.
    if (outcome.result != MailResult::Sent) return end(outcome.result);
    if (progressOpen_) {
        progress_.setPercent(100);
        progress_.setStatus(QStringLiteral("End transfer to ") + server_);
        progress_.setStatus(message::SentSuccessfully);
    }
    if (setup_.playSentSound) setup_.playSentSound();
    // busy_ stays true and the package stays on disk until the pause ends, which keeps the success
    // status readable.
    QTimer::singleShot(setup_.successPauseMs, this, [this] { end(MailResult::Sent); });
}

void MailSending::end(MailResult result) {
    // The package is deleted whatever the result, since it was built only for this mail.
    if (!setup_.packageFile.isEmpty()) QFile::remove(setup_.packageFile);
    if (progressOpen_) progress_.close();
    progressOpen_ = false;
    busy_ = false;
    emit finished(result);
}

} // namespace cl
