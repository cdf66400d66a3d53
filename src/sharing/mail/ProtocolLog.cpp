/*
 * Turns chunks of a mail dialogue into showable lines. fromClient sets authenticating_ on an AUTH
 * command, and fromServer clears it at the first server line that does not continue the exchange.
 * Every line that is passed on goes through hidden().
 */
#include "ProtocolLog.h"

#include "base/Text.h"

namespace cl {

namespace {

// Matches a whole first word, ignoring case: "pass x" matches PASS, while "PASSWORD" does not.
bool startsWithWord(std::string_view line, std::string_view word) {
    return line.size() >= word.size() && equalsIgnoreCase(line.substr(0, word.size()), word) &&
           (line.size() == word.size() || line[word.size()] == ' ');
}

// A server line that continues an authentication: SMTP "334 ...", POP3 "+ ...".
bool continuesAuthentication(std::string_view reply) {
    return reply.starts_with("334") || reply == "+" || reply.starts_with("+ ");
}

} // namespace

std::vector<std::string> ProtocolLog::fromServer(std::string_view data) {
    std::vector<std::string> lines;
    for (auto& line : splitLines(data)) {
        // A reply such as "235" ends the exchange, so the client lines that follow are shown
        // again.
        if (authenticating_ && !continuesAuthentication(line)) authenticating_ = false;
        if (line.starts_with('4') || line.starts_with('5') || line.starts_with("-ERR")) lastRefusal_ = line;
        lines.push_back(hidden(std::move(line)));
    }
    return lines;
}

std::vector<std::string> ProtocolLog::fromClient(std::string_view data) {
    std::vector<std::string> lines;
    for (auto& line : splitLines(data)) {
        if (startsWithWord(line, "AUTH")) {
            // "AUTH PLAIN <credentials>": the mechanism may show, nothing after it.
            const size_t mechanismEnd = line.find(' ', 5);
            authenticating_ = true;
            // The search starts at 5, just past "AUTH ". "AUTH PLAIN abc" gives 10 and shows "AUTH
            // PLAIN ***"; "AUTH LOGIN" gives npos, so the whole line is shown.
            lines.push_back(
                hidden(mechanismEnd == std::string::npos ? line : line.substr(0, mechanismEnd) + " ***"));
        } else if (authenticating_ || startsWithWord(line, "PASS")) {
            lines.push_back(startsWithWord(line, "PASS") ? "PASS ***" : "***");
        } else if (startsWithWord(line, "APOP")) {
            lines.push_back("APOP ***");
        } else {
            lines.push_back(hidden(std::move(line)));
        }
    }
    return lines;
}

std::string ProtocolLog::hidden(std::string line) const {
    if (password_.empty()) return line;
    // The search resumes 3 past the match, which skips the "***" just written.
    for (size_t at = line.find(password_); at != std::string::npos; at = line.find(password_, at + 3))
        line.replace(at, password_.size(), "***");
    return line;
}

} // namespace cl
