#pragma once
// The link check tests' web server (link_server.py) on 127.0.0.1 for one test, and a few helpers
// the tests share.

#include <QProcess>

#include <filesystem>
#include <string>

namespace cl::test {

class LinkServer {
public:
    LinkServer();
    ~LinkServer();
    LinkServer(const LinkServer&) = delete;
    LinkServer& operator=(const LinkServer&) = delete;

    // "http://127.0.0.1:PORT" + path; empty when the server could not start (see `error`).
    std::string url(const std::string& path) const;
    // The same through the name "localhost", which makes the run see a working name service.
    std::string namedUrl(const std::string& path) const;
    std::string error;

    // The most requests the server had in flight at the same time so far; -1 when unknown.
    int mostInFlight() const;

private:
    QProcess process_;
    std::string port_;
};

// A port on 127.0.0.1 where nobody listens.
int closedPort();

// A cardlinker with this site name and address.
void writeCardlinker(const std::filesystem::path& file, const std::string& siteName,
                     const std::string& address);

} // namespace cl::test
