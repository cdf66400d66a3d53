#pragma once
// A collection with the cardlinker the user dropped, the folder the test's web server serves, and
// the real network manager, reader and windows of the update check.

#include "collections/store/FileFacts.h"
#include "support/TestFiles.h"
#include "updates/UpdateHttp.h"
#include "UpdateServer.h"
#include "UpdateTestFiles.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTimer>

#include <functional>
#include <memory>

namespace cl::test {

// Acts once, as soon as `ready` holds, while a modal window runs; looks every few milliseconds.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act);
    bool acted() const { return acted_; }

private:
    QTimer timer_;
    bool acted_ = false;
};

class UpdateFixture : public ::testing::Test {
protected:
    static inline const std::string kName = "banner.gif";
    static constexpr size_t kEnhancedAttachment = 300000;

    TempDir home;
    std::filesystem::path collection = home / "Collections" / "Shop";
    std::filesystem::path site = home / "site";
    QNetworkAccessManager network;
    RecordFileReader reader{testKeys()};
    TransferLimits limits;
    std::unique_ptr<UpdateServer> server;
    std::string oldBytes;

    void SetUp() override { std::filesystem::create_directories(site); }

    // Starts the server; the test stops at once when it cannot.
    void serve(ServerOptions options = {});
    // The cardlinker the user dropped into the collection, naming `siteAddress`.
    QString dropCardlinker(const QString& siteAddress, const std::string& name = kName);
    // An enhanced version on the server at `relativePath`; gives its bytes.
    std::string offerEnhanced(const std::string& relativePath, size_t attachmentBytes = kEnhancedAttachment);
    // Any other content on the server at `relativePath`.
    void offerFile(const std::string& relativePath, const std::string& bytes);

    std::filesystem::path dropped(const std::string& name = kName) const { return collection / name; }
    // The dropped cardlinker is byte for byte as it was and nothing else lies beside it.
    void expectUntouched(const std::string& name = kName) const;
};

} // namespace cl::test
