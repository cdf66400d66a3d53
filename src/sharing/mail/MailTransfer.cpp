/*
 * Sends one MailJob on a worker thread through libcurl's multi interface. If the job asks for it,
 * a POP3 log-in with NOOP runs first, and its failure is reported through pop3Failed without
 * stopping the send. Then the SMTP transfer runs with headers, recipients and a MIME body built
 * from the message. Reporter sends protocol lines and byte counts back to the object's own thread
 * as queued calls, and finished is always queued last. Run is shared between the worker and
 * cancel(): it records curl's sockets and the multi handle so that cancelling can shut the sockets
 * down and wake the poll.
 */
#include "MailTransfer.h"

#include "base/Text.h"
#include "Base64FileStream.h"
#include "MailAddresses.h"
#include "ProtocolLog.h"

#include <QMetaObject>

#include <curl/curl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <set>

namespace cl {

// What the worker and cancel() share. Cancelling also shuts the transfer's sockets down: curl
// would otherwise say goodbye to a silent server and wait for its answer when the handle goes.
struct MailTransfer::Run {
    // Guards `multi` and `sockets`, which both the worker and cancel() reach.
    std::mutex mutex;
    CURLM* multi = nullptr;
    std::set<curl_socket_t> sockets; // open, as curl made them; closed only under the mutex
    // Atomic so that the worker's loop can read it without taking the lock.
    std::atomic<bool> cancelled{false};

    void cancel() {
        std::lock_guard lock(mutex);
        // Set under the lock so that a socket opened at the same moment sees it in opened().
        cancelled = true;
        for (curl_socket_t socket : sockets)
            ::shutdown(socket, SHUT_RDWR);
        // Makes curl_multi_poll return at once instead of after up to 1000 ms.
        if (multi != nullptr) curl_multi_wakeup(multi);
    }

    static int opened(void* self, curl_socket_t socket, curlsocktype) {
        auto* run = static_cast<Run*>(self);
        std::lock_guard lock(run->mutex);
        run->sockets.insert(socket);
        // Covers a socket created after cancel() ran; it is shut down at once.
        if (run->cancelled) ::shutdown(socket, SHUT_RDWR);
        return CURL_SOCKOPT_OK;
    }

    static int closed(void* self, curl_socket_t socket) {
        auto* run = static_cast<Run*>(self);
        std::lock_guard lock(run->mutex);
        // Erasing and closing under the lock means cancel() never shuts down a descriptor number
        // that is already closed and reused.
        run->sockets.erase(socket);
        return ::close(socket);
    }

    void watch(CURL* easy) {
        // Must be set on every easy handle before it runs, or its sockets escape cancel().
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Run::opened);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &Run::closed);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    }
};

namespace {

constexpr long kConnectSeconds = 30;
constexpr long kReplySeconds = 60;
// Shown for CURLE_USE_SSL_FAILED, which CURLUSESSL_ALL produces when the server offers no TLS.
constexpr char kNoEncryption[] =
    "The server offers no encrypted connection (STARTTLS): the user name and password are not sent";

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// An empty vector gives a null list.
Slist slistOf(const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const auto& line : lines)
        list = curl_slist_append(list, line.c_str());
    return Slist(list);
}

// One easy handle's dialogue and progress, reported to the transfer's thread of residence.
class Reporter {
public:
    // The password goes on to the ProtocolLog together with every line it handles.
    Reporter(MailTransfer* owner, std::string password) : owner_(owner), log_(std::move(password)) {}

    void attach(CURL* easy, bool reportProgress) {
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_);
        // Verbose output is needed for the debug callback to be called.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &Reporter::debug);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        if (!reportProgress) return;
        // Progress callbacks run only when NOPROGRESS is cleared.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Reporter::progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    }

    MailOutcome failure(CURL* easy, CURLcode code) const {
        long reply = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply);
        // A reply of 400 or more means the server refused, so its own text explains better than
        // curl's code, and the reply code is returned instead of the CURLcode.
        if (reply >= 400) {
            // The reply's text without its code: "550 5.1.1 No such user" gives "5.1.1 No such user".
            const std::string& line = log_.lastRefusal();
            // The first four characters are removed only when the line starts with a digit and is
            // longer than four characters; otherwise the line is kept whole.
            const bool coded = line.size() > 4 && std::isdigit(static_cast<unsigned char>(line[0]));
            return {MailResult::Failed, reply, QString::fromStdString(coded ? line.substr(4) : line)};
        }
        // The order is: the fixed TLS text, then curl's detailed error buffer when filled, then
        // the generic text for the code.
        const std::string explanation = code == CURLE_USE_SSL_FAILED ? std::string(kNoEncryption)
                                        : error_[0] != '\0'            ? std::string(error_)
                                                                       : curl_easy_strerror(code);
        return {MailResult::Failed, static_cast<long>(code), QString::fromStdString(explanation)};
    }

private:
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* reporter = static_cast<Reporter*>(self);
        const std::string_view piece(data, size);
        // Only header traffic, the commands and replies, is logged; the body's data passes by.
        if (type == CURLINFO_HEADER_IN) reporter->post(reporter->log_.fromServer(piece));
        if (type == CURLINFO_HEADER_OUT) reporter->post(reporter->log_.fromClient(piece));
        // The debug callback must return 0.
        return 0;
    }

    // The last argument is the number of bytes uploaded so far; returning 0 lets the transfer go
    // on.
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
        auto* reporter = static_cast<Reporter*>(self);
        // Only changes are posted, so repeated calls with the same count do not fill the owner's
        // event queue.
        if (sent != reporter->sent_) {
            reporter->sent_ = sent;
            QMetaObject::invokeMethod(
                reporter->owner_, [owner = reporter->owner_, sent] { emit owner->bytesSent(sent); },
                Qt::QueuedConnection);
        }
        return 0;
    }

    void post(const std::vector<std::string>& lines) {
        for (const auto& line : lines)
            QMetaObject::invokeMethod(
                owner_,
                [owner = owner_, text = QString::fromStdString(line)] { emit owner->protocolLine(text); },
                Qt::QueuedConnection);
    }

    MailTransfer* owner_;
    ProtocolLog log_;
    // Given to curl by attach, so the Reporter must live at least as long as the handle.
    char error_[CURL_ERROR_SIZE] = {};
    curl_off_t sent_ = 0;
};

void commonOptions(CURL* easy, const MailServer& server, const std::string& url) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals, which matters on a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplySeconds);
    // A user name and password never travel over an unencrypted connection.
    const bool withLogIn = !server.user.empty();
    curl_easy_setopt(easy, CURLOPT_USE_SSL,
                     server.tls == TlsPolicy::Required || withLogIn ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    if (!server.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, server.caFile.c_str());
    if (!server.user.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, server.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, server.password.c_str());
    }
}

// The type by the file's extension, as curl would guess it for a file part; ours are fed by callback.
std::string contentTypeOf(const std::filesystem::path& file) {
    static const std::pair<const char*, const char*> types[] = {
        {".gif", "image/gif"},       {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".png", "image/png"},
        {".zip", "application/zip"}, {".txt", "text/plain"}, {".htm", "text/html"},   {".html", "text/html"},
        {".pdf", "application/pdf"}, {".mp3", "audio/mpeg"}, {".wav", "audio/wav"},
    };
    // Compared in lower case, so ".JPG" gives image/jpeg. Only the last extension counts, so
    // "a.tar.gz" gets application/octet-stream.
    const std::string extension = toLowerAscii(file.extension().string());
    for (const auto& [suffix, type] : types)
        if (extension == suffix) return type;
    return "application/octet-stream";
}

size_t readBase64(char* buffer, size_t size, size_t items, void* stream) {
    auto* text = static_cast<Base64FileStream*>(stream);
    // curl offers size × items bytes. A return of 0 marks the end of the part.
    const size_t n = text->read(buffer, size * items);
    // A read error aborts the transfer even if some bytes were copied in the same call.
    return text->failed() ? CURL_READFUNC_ABORT : n;
}

int rewindBase64(void* stream, curl_off_t offset, int origin) {
    // Only a rewind to the start is supported, which is what curl asks for when it resends a part.
    if (offset != 0 || origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<Base64FileStream*>(stream)->rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

void freeBase64(void* stream) {
    // curl calls this when the part is freed, which ends the ownership handed over by release().
    delete static_cast<Base64FileStream*>(stream);
}

// The text part and one part per attached file, its base64 text made by us (see Base64FileStream).
Mime buildMime(CURL* easy, const MailMessage& message, std::string& error) {
    Mime mime(curl_mime_init(easy));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, message.text.data(), message.text.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    // The text part is encoded by curl; the attachments are not.
    curl_mime_encoder(text, "quoted-printable");
    for (const auto& file : message.attachments) {
        auto stream = std::make_unique<Base64FileStream>(file);
        if (!stream->isOpen()) {
            error = "Cannot read " + file.string();
            // Returning null frees the MIME tree together with the parts added so far, and the
            // unique_ptr deletes the stream.
            return nullptr;
        }
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // This length must match what the stream delivers, since curl treats it as the part's
        // size.
        const auto size = static_cast<curl_off_t>(stream->encodedSize());
        curl_mime_data_cb(part, size, readBase64, rewindBase64, freeBase64, stream.release());
        curl_mime_type(part, contentTypeOf(file).c_str());
        const std::string disposition =
            "Content-Disposition: " + AttachmentDisposition(file.filename().string());
        curl_slist* headers = curl_slist_append(nullptr, disposition.c_str());
        // Set by hand, because no curl encoder is attached to this part: the data is already
        // base64.
        headers = curl_slist_append(headers, "Content-Transfer-Encoding: base64");
        // The 1 hands the list to curl, which frees it with the part.
        curl_mime_headers(part, headers, 1);
    }
    return mime;
}

} // namespace

MailTransfer::MailTransfer(QObject* parent) : QObject(parent) {
    static std::once_flag initialised;
    // curl_global_init is not thread-safe, so it runs once per process.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MailTransfer::~MailTransfer() {
    // Cancelling before joining keeps the destructor from waiting for a whole transfer, and
    // joining keeps the worker from using the object after it is gone.
    cancel();
    if (thread_.joinable()) thread_.join();
}

void MailTransfer::start(MailJob job) {
    // A previous transfer is waited for, so start blocks while one is still running.
    if (thread_.joinable()) thread_.join();
    // A fresh Run per transfer starts with no sockets and `cancelled` false.
    run_ = std::make_shared<Run>();
    done_ = false;
    thread_ = std::thread([this, job = std::move(job)]() mutable { work(std::move(job)); });
}

void MailTransfer::cancel() {
    // Does nothing before the first start.
    if (run_) run_->cancel();
}

void MailTransfer::work(MailJob job) {
    // run_ changes only in start after the join, so this reference stays valid for the whole run.
    Run& run = *run_;
    CURLM* multi = curl_multi_init();
    {
        std::lock_guard lock(run.mutex);
        // Published under the lock so that cancel() can wake this handle.
        run.multi = multi;
    }
    // Runs one easy handle to its end; false when cancelled.
    auto perform = [&](CURL* easy, CURLcode& result) {
        curl_multi_add_handle(multi, easy);
        int active = 1;
        while (!run.cancelled) {
            // Each round reads `cancelled` again, and a cancel also wakes the poll, so the loop
            // stops soon after cancel().
            curl_multi_perform(multi, &active);
            if (active == 0) break;
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        result = CURLE_OK;
        // All messages are drained; only a CURLMSG_DONE sets the result, which otherwise stays
        // CURLE_OK.
        for (int left = 0; CURLMsg* message = curl_multi_info_read(multi, &left);)
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        curl_multi_remove_handle(multi, easy);
        return !run.cancelled;
    };
    auto finish = [&](MailOutcome outcome) {
        {
            std::lock_guard lock(run.mutex);
            // Cleared before cleanup so that cancel() never wakes a freed handle.
            run.multi = nullptr;
        }
        curl_multi_cleanup(multi);
        // done_ is set before the finished signal is queued.
        done_ = true;
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    };

    if (job.pop3Login) {
        Reporter reporter(this, job.server.password); // outlives the handle that reports to it
        Easy pop(curl_easy_init());
        commonOptions(pop.get(), job.server, job.server.pop3Url());
        run.watch(pop.get());
        // With NOBODY the POP3 session logs in and sends NOOP without fetching anything.
        curl_easy_setopt(pop.get(), CURLOPT_CUSTOMREQUEST, "NOOP");
        curl_easy_setopt(pop.get(), CURLOPT_NOBODY, 1L);
        reporter.attach(pop.get(), false);
        CURLcode result = CURLE_OK;
        if (!perform(pop.get(), result)) return finish({MailResult::Cancelled, 0, {}});
        if (result != CURLE_OK) {
            // A failed log-in is reported, but the code goes on to send the mail.
            const MailOutcome failed = reporter.failure(pop.get(), result);
            QMetaObject::invokeMethod(
                this, [this, text = failed.description] { emit pop3Failed(text); }, Qt::QueuedConnection);
        }
    }

    // Declared before the handle: curl may use them until the handle is cleaned up.
    Mime mime;
    std::vector<std::string> recipients;
    for (const auto& address : MailRecipients(job.message))
        recipients.push_back("<" + address + ">");
    const Slist rcpt = slistOf(recipients);
    // For a MIME upload curl sends the HTTPHEADER list as the mail's headers.
    const Slist headers = slistOf(MailHeaders(job.message, std::time(nullptr)));
    // The envelope takes the bare address; the From header keeps a display name the user gave.
    const std::string from = "<" + MailboxAddress(job.message.from).value_or(job.message.from) + ">";
    // Declared before the handle, so it is destroyed after it.
    Reporter reporter(this, job.server.password);
    Easy smtp(curl_easy_init());
    commonOptions(smtp.get(), job.server, job.server.smtpUrl());
    run.watch(smtp.get());
    std::string mimeError;
    // Built after the handle exists, because curl_mime_init needs it.
    mime = buildMime(smtp.get(), job.message, mimeError);
    // CURLE_READ_ERROR is the code reported for an attachment that cannot be opened.
    if (!mime) return finish({MailResult::Failed, CURLE_READ_ERROR, QString::fromStdString(mimeError)});
    curl_easy_setopt(smtp.get(), CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(smtp.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(smtp.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(smtp.get(), CURLOPT_MIMEPOST, mime.get());
    reporter.attach(smtp.get(), true);

    CURLcode result = CURLE_OK;
    if (!perform(smtp.get(), result)) return finish({MailResult::Cancelled, 0, {}});
    // A cancel takes the earlier branch, so only a finished transfer reaches here, as Sent or with
    // the failure's code and text.
    finish(result == CURLE_OK ? MailOutcome{MailResult::Sent, 0, {}} : reporter.failure(smtp.get(), result));
}

} // namespace cl
