#pragma once
// The mail server of the settings ("smtp.example.com", "smtp.example.com:587", "[::1]:2525") and
// how the program talks to it.

#include <optional>
#include <string>
#include <string_view>

namespace cl {

enum class TlsPolicy {
    WhenOffered, // STARTTLS whenever the server offers it
    Required,    // refuse to send without TLS
};

struct MailServer {
    std::string host;
    int smtpPort = 25;
    int pop3Port = 110;
    TlsPolicy tls = TlsPolicy::WhenOffered;
    std::string caFile; // certificates to trust besides the system's (empty: the system's only)
    std::string user;   // for SMTP authentication and the POP3 log-in
    std::string password;

    // Port 465 speaks TLS from the start; the others start plain and offer STARTTLS.
    std::string smtpUrl() const;
    std::string pop3Url() const;
};

// The host and port of the SMTPserver setting; nothing for a text that is no host name or address
// (a scheme, a path, blanks or a bad port would change what is contacted).
std::optional<MailServer> ParseMailServer(std::string_view setting);

} // namespace cl
