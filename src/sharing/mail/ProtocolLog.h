#pragma once
// The lines of a mail dialogue as the status line may show them: what the client says while it
// authenticates (AUTH and its answers, POP3's PASS) is replaced by "***", and no line ever shows
// the password itself.

#include <string>
#include <string_view>
#include <vector>

namespace cl {

class ProtocolLog {
public:
    explicit ProtocolLog(std::string password) : password_(std::move(password)) {}

    // The showable lines of a piece of the dialogue (several lines may come at once).
    std::vector<std::string> fromServer(std::string_view data);
    std::vector<std::string> fromClient(std::string_view data);
    // The last refusal the server sent (an SMTP 4xx or 5xx reply, a POP3 "-ERR").
    const std::string& lastRefusal() const { return lastRefusal_; }

private:
    std::string hidden(std::string line) const;

    std::string password_;
    bool authenticating_ = false;
    std::string lastRefusal_;
};

} // namespace cl
