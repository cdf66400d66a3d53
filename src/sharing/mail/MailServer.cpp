/*
 * Parses the SMTP server setting into a host and port and builds the curl URLs for SMTP and POP3.
 * A bracketed host may hold only IPv6 address characters, while an unbracketed one takes only host
 * name characters up to the first colon. hostForUrl adds the brackets back for URLs. Only the SMTP
 * port comes from the setting; the POP3 port keeps its default.
 */
#include "MailServer.h"

#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace cl {

namespace {

bool hostCharacters(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // Blanks, slashes and '@' fail here, so the text cannot change what is contacted.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
}

bool ipv6Characters(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

std::string hostForUrl(const std::string& host) {
    // Only a bracketed setting can give a host containing a colon, so a colon marks an IPv6
    // address that needs brackets again.
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

} // namespace

std::string MailServer::smtpUrl() const {
    return (smtpPort == 465 ? "smtps://" : "smtp://") + hostForUrl(host) + ":" + std::to_string(smtpPort);
}

std::string MailServer::pop3Url() const {
    return (pop3Port == 995 ? "pop3s://" : "pop3://") + hostForUrl(host) + ":" + std::to_string(pop3Port);
}

std::optional<MailServer> ParseMailServer(std::string_view setting) {
    const std::string text = trimmed(setting);
    MailServer server;
    std::string_view rest = text;
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        // "[]" and a missing ']' are both rejected.
        if (close == std::string_view::npos || !ipv6Characters(rest.substr(1, close - 1)))
            return std::nullopt;
        server.host = std::string(rest.substr(1, close - 1));
        rest = rest.substr(close + 1);
    } else {
        const size_t colon = rest.find(':');
        // Without a colon, substr takes the whole text as the host.
        server.host = std::string(rest.substr(0, colon));
        if (!hostCharacters(server.host)) return std::nullopt;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon);
    }
    // With no port given, smtpPort stays at its default of 25.
    if (rest.empty()) return server;
    // Text after ']' that is not a port, as in "[::1]x", rejects the setting.
    if (!rest.starts_with(':')) return std::nullopt;
    const auto port = parseInteger(rest.substr(1));
    // The explicit '-' check also rejects "-0". Example: "smtp.example.com:587" gives port 587,
    // while ":70000" is refused.
    if (!port || *port < 1 || *port > 65535 || rest.substr(1).starts_with('-')) return std::nullopt;
    server.smtpPort = static_cast<int>(*port);
    return server;
}

} // namespace cl
