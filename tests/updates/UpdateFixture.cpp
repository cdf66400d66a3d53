/*
 * Helpers for the update tests' fixture. WhenReady checks a condition on a 5 ms Qt timer and runs
 * its action once. The fixture starts the test web server over the site folder and writes the
 * dropped cardlinker into the collection, keeping its bytes. It also places enhanced versions and
 * other files on the site, and afterwards checks that the collection holds only the dropped file,
 * unchanged.
 */
#include "UpdateFixture.h"

namespace cl::test {

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> act) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return;
        // The timer stops before the action runs. An action that opens a modal window spins an
        // event loop, and without the stop that loop could fire the timer again and run the action
        // twice.
        timer_.stop();
        acted_ = true;
        act();
    });
    timer_.start();
}

void UpdateFixture::serve(ServerOptions options) {
    server = std::make_unique<UpdateServer>(site, std::move(options));
    ASSERT_TRUE(server->error.isEmpty()) << server->error.toStdString();
}

QString UpdateFixture::dropCardlinker(const QString& siteAddress, const std::string& name) {
    // The bytes are kept so that expectUntouched can later compare the file with them.
    oldBytes = writeCardlinker(collection / name, siteAddress.toStdString());
    return QString::fromStdString((collection / name).string());
}

std::string UpdateFixture::offerEnhanced(const std::string& relativePath, size_t attachmentBytes) {
    return writeCardlinker(site / relativePath, "http://shop.example/", attachmentBytes);
}

void UpdateFixture::offerFile(const std::string& relativePath, const std::string& bytes) {
    std::filesystem::create_directories((site / relativePath).parent_path());
    writeFile(site / relativePath, bytes);
}

void UpdateFixture::expectUntouched(const std::string& name) const {
    EXPECT_EQ(readFile(collection / name), oldBytes) << "the dropped cardlinker changed";
    EXPECT_EQ(namesIn(collection), std::vector<std::string>{name}) << "something was left beside it";
}

} // namespace cl::test
