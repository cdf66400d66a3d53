// A web launch while the modem connection is down: the current cardlinker's offline site
// description from its attachments, the message without an address, or the question to dial.

#include "browser/launch/OfflineLaunch.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Each launch() call records what the launch did in the fixture's lists, so a test can check the
// outcome and which of open, tell and dial happened.
class OfflineLaunchTest : public ::testing::Test {
protected:
    // Temporary root that holds the Temp folder, the collection and the attachment sources.
    TempDir home;
    fs::path temp = home / "Temp";
    fs::path collection = home / "Sport";
    QString current;
    // The arguments given to openOnDesktop, tell and dialForUse, appended in call order.
    QStringList opened, told, asked;
    // The answer dialForUse gives; it stays false unless a test sets it.
    bool dialSucceeds = false;

    // Both folders exist before any test runs: cardlinker() saves into the collection, and a
    // launch may extract into Temp.
    void SetUp() override {
        fs::create_directories(temp);
        fs::create_directories(collection);
    }

    // A cardlinker carrying the given attachment files (name, content).
    QString cardlinker(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attached) {
        // Each cardlinker starts from a 468 x 60 GIF banner, and its attachments are added to it
        // before it is saved.
        auto document = CardlinkerDocument::fromGifData(test::makeGif(468, 60));
        EXPECT_TRUE(document);
        // Every cardlinker gets its own source folder, so attachments with the same name in two
        // cardlinkers do not overwrite each other before they are added.
        const fs::path source = home / ("attach-" + name);
        fs::create_directories(source);
        for (const auto& [file, content] : attached) {
            writeFile(source / file, content);
            EXPECT_TRUE(document->attachments.addPending(source / file));
        }
        const fs::path target = collection / (name + ".gif");
        // The file is saved with the test record key; the returned path is what currentCardlinker
        // hands to the launch.
        EXPECT_EQ(SaveCardlinkerFile(*document, {}, target, {}, FieldCipher(test::testKeys().recordKey)),
                  SaveStatus::Saved);
        return QString::fromStdString(target.string());
    }

    OfflineLaunch::Outcome launch(const QString& address) {
        // A new OfflineLaunch is built for each call, and its callbacks read current and
        // dialSucceeds only when called, so changes made between two launches take effect.
        OfflineLaunch offline({
            .tempFolder = temp,
            .currentCardlinker = [this] { return current; },
            .openOnDesktop = [this](const QUrl& url) {
                opened << url.toLocalFile();
                // Opening reports success every time.
                return true;
            },
            .tell = [this](const QString& message) { told << message; },
            .dialForUse = [this](const QString& question) {
                asked << question;
                return dialSucceeds;
            },
            .shortenAddress = [](const QString& full) { return full.left(20) + QStringLiteral("..."); },
        });
        return offline.run(address);
    }
};

TEST_F(OfflineLaunchTest, TheOfflineDescriptionOpensFromTheTempFolderInsteadOfDialling) {
    // The padding makes the content long, so an extraction that copies only part of it fails the
    // byte comparison below.
    const std::string pdf = "%PDF-1.4 offline description\n" + std::string(5000, 'x');
    // The description comes after another attachment, so it has to be found by its name and not by
    // being first.
    current = cardlinker("club", {{"notes.txt", "notes"}, {kOfflineDescriptionName, pdf}});
    EXPECT_EQ(launch(QStringLiteral("http://club.example/")), OfflineLaunch::Outcome::ShownDescription);
    const fs::path extracted = temp / kOfflineDescriptionName;
    EXPECT_EQ(opened, QStringList{QString::fromStdString(extracted.string())});
    EXPECT_EQ(readFile(extracted), pdf);
    // When a description exists, there is no question about dialling and no message.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(OfflineLaunchTest, WithoutADescriptionTheUserIsAskedToDialOrToldThatNothingCanBeLaunched) {
    // Left by an earlier launch: it must not stand in for this cardlinker's.
    writeFile(temp / kOfflineDescriptionName, "stale");
    current = cardlinker("plain", {{"notes.txt", "notes"}});
    struct Case {
        const char* address;
        bool dialSucceeds;
        OfflineLaunch::Outcome outcome;
    };
    // One address is tried with both dial answers, and then a blank address is tried.
    const Case cases[] = {
        {"http://a-long-address.example/some/page", true, OfflineLaunch::Outcome::Connected},
        {"http://a-long-address.example/some/page", false, OfflineLaunch::Outcome::StayedOffline},
        {"  ", true, OfflineLaunch::Outcome::NothingToLaunch},
    };
    for (const Case& c : cases) {
        // The lists are cleared for each case, so each case checks only the calls from its own
        // launch.
        asked.clear();
        told.clear();
        dialSucceeds = c.dialSucceeds;
        EXPECT_EQ(launch(QString::fromLatin1(c.address)), c.outcome) << c.address;
        if (c.outcome == OfflineLaunch::Outcome::NothingToLaunch) {
            EXPECT_TRUE(asked.isEmpty());
            // Without an address, the user is only told, with the no-address message, and is not
            // asked to dial.
            EXPECT_EQ(told, QStringList{NoAddressOfflineMessage()});
        } else {
            ASSERT_EQ(asked.size(), 1);
            // The question starts with the text, then two "\n\r" pairs, then the shortened
            // address, then one more "\n\r".
            EXPECT_TRUE(asked.front().startsWith(QStringLiteral("Cannot launch the site: \n\r\n\rhttp://a-long-addres...\n\r")))
                << asked.front().toStdString();
            EXPECT_TRUE(asked.front().endsWith(QStringLiteral("Would you like to connect?")));
        }
    }
    EXPECT_TRUE(opened.isEmpty());
    // The stale description left in Temp before the cases is gone after the launches, so it could
    // not have been shown in its place.
    EXPECT_FALSE(fs::exists(temp / kOfflineDescriptionName));
}

} // namespace
} // namespace cl
