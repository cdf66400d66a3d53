#pragma once
// The tests' web server: our handler script for Python's http.server, started on 127.0.0.1 for one
// test and ended with it. It serves a folder and misbehaves in the chosen mode (see the script).

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace cl::test {

struct ServerOptions {
    QString mode = QStringLiteral("files");
    int hops = 1;                           // "redirect": redirects before the file
    int piece = 4096;                       // "slow": bytes per piece
    double delay = 0.2;                     // "slow": seconds between pieces
    std::filesystem::path certificate, key; // both set: https
};

class UpdateServer {
public:
    explicit UpdateServer(const std::filesystem::path& root, ServerOptions options = {});
    ~UpdateServer();
    UpdateServer(const UpdateServer&) = delete;
    UpdateServer& operator=(const UpdateServer&) = delete;

    // Empty when it could not start; then `error` says why.
    QString url(const QString& path) const;
    QString error;

    // "METHOD PATH USER-AGENT" of every request so far.
    QStringList requests() const;

private:
    QProcess process_;
    QString origin_;
    std::filesystem::path log_;
};

// A port on 127.0.0.1 where nobody listens.
quint16 ClosedPort();

// A certificate and key for 127.0.0.1 made with openssl into `folder`; false when that failed.
bool MakeLocalCertificate(const std::filesystem::path& folder);

} // namespace cl::test
