#pragma once
// One outgoing message as it goes to the server: the headers the program sets (From, Reply-To, To,
// Cc, Subject; Bcc only as recipients, never as a header), a text part and the attached files.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace cl {

struct MailMessage {
    std::string from; // the user's address: also Reply-To
    std::string to;   // the lists as typed
    std::string cc;
    std::string bcc;
    std::string subject;
    std::string text; // UTF-8, lines ending in CR LF
    std::vector<std::filesystem::path> attachments;
};

// The header lines, without line ends: From, Reply-To, To, Cc (when not empty), Subject, Date and
// Message-ID. The subject is encoded (RFC 2047) when it is not plain ASCII or too long for one line;
// To and Cc are folded between addresses, their names in other scripts encoded.
std::vector<std::string> MailHeaders(const MailMessage& message, std::time_t now);

// Every address of To, Cc and Bcc, each once: the envelope's recipients.
std::vector<std::string> MailRecipients(const MailMessage& message);

// A header text as one line, or as UTF-8 encoded words on folded lines when it is not plain ASCII or
// too long for one line.
std::string EncodedHeaderText(std::string_view text);

// The Content-Disposition of an attached file: its name quoted, or encoded (RFC 2231) when the
// name is not plain ASCII or holds quotes.
std::string AttachmentDisposition(const std::string& fileName);

// Line ends as the mail wants them: every LF, CR or CR LF becomes CR LF.
std::string WithCrLf(std::string_view text);

// The size of the message's attachments as estimated for the progress: the sum over the files of
// round(size x 1.4); 0 without attachments.
long long MailSizeEstimate(const std::vector<std::filesystem::path>& attachments);

} // namespace cl
