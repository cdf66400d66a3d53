#include "UpdateFixture.h"

#include "collections/store/StoreFixture.h"
#include "updates/DownloadWindow.h"
#include "updates/UpdateMessages.h"

#include <QSignalSpy>
#include <QTest>

namespace cl::test {
namespace {

class DownloadWindowTest : public UpdateFixture {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<EnhancedDownload> download;

    std::unique_ptr<UpdateDownloadWindow> window(const QString& url) {
        download = std::make_unique<EnhancedDownload>(network, reader, limits);
        return std::make_unique<UpdateDownloadWindow>(*download, DownloadJob{QUrl(url), dropped()},
                                                      QString::fromStdString(kName), dialogs,
                                                      QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

TEST_F(DownloadWindowTest, ShowsTheTransferThenUpdateDoneAndClosesByItself) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    ServerOptions options;
    options.mode = QStringLiteral("slow");
    options.piece = 100000;
    options.delay = 0.05;
    serve(options);
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const auto shown = window(server->url(QStringLiteral("/cardlinker/full/banner.gif")));
    QSignalSpy replaced(shown.get(), &UpdateDownloadWindow::replaced);
    QStringList nameLines;
    QObject::connect(download.get(), &EnhancedDownload::progress,
                     [&] { nameLines << shown->nameLine()->text(); });
    QString outputAtReplace;
    int barAtReplace = 0;
    bool cancelAtReplace = true;
    QObject::connect(shown.get(), &UpdateDownloadWindow::replaced, [&] {
        outputAtReplace = shown->outputLine()->text();
        barAtReplace = shown->bar()->value();
        cancelAtReplace = shown->cancelButton()->isEnabled();
    });

    EXPECT_EQ(shown->nameLine()->text(), QStringLiteral("Name: banner.gif"));
    EXPECT_EQ(shown->exec(), QDialog::Accepted);

    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(outputAtReplace, message::UpdateDone);
    EXPECT_EQ(barAtReplace, 100);
    EXPECT_FALSE(cancelAtReplace) << "nothing is left to cancel";
    ASSERT_FALSE(nameLines.isEmpty());
    EXPECT_EQ(nameLines.last(),
              QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(enhanced.size())) +
                  message::BytesDownloaded);
    EXPECT_EQ(readFile(dropped()), enhanced);
}

TEST_F(DownloadWindowTest, NoAddressSaysSoAndCloses) {
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const auto shown = window(QString());
    EXPECT_EQ(shown->exec(), QDialog::Rejected);
    EXPECT_EQ(dialogs.texts(), QStringList{message::NoValidAddress});
    EXPECT_EQ(shown->outcome().result, DownloadResult::NoAddress);
    expectUntouched();
}

TEST_F(DownloadWindowTest, EscapeBeforeTheStartSendsNothing) {
    offerEnhanced("cardlinker/full/" + kName);
    serve();
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const auto shown = window(server->url(QStringLiteral("/cardlinker/full/banner.gif")));
    const WhenReady pressEscape([&] { return shown->isVisible(); },
                                [&] { QTest::keyClick(shown.get(), Qt::Key_Escape); });

    EXPECT_EQ(shown->exec(), QDialog::Rejected);
    EXPECT_EQ(shown->outcome().result, DownloadResult::Cancelled);
    EXPECT_EQ(shown->outputLine()->text(), message::CancellingUpdate);
    EXPECT_TRUE(server->requests().isEmpty());
    expectUntouched();
}

TEST_F(DownloadWindowTest, AFailureStaysOnScreenWithItsReason) {
    serve();
    dropCardlinker(QStringLiteral("http://shop.example/"));
    const auto shown = window(server->url(QStringLiteral("/cardlinker/full/banner.gif")));
    QString reason;
    const WhenReady closeWhenOver([&] { return shown->cancelButton()->text() == QStringLiteral("Close"); },
                                  [&] {
                                      reason = shown->outputLine()->text();
                                      QTest::mouseClick(shown->cancelButton(), Qt::LeftButton);
                                  });

    EXPECT_EQ(shown->exec(), QDialog::Rejected);
    EXPECT_EQ(shown->outcome().result, DownloadResult::HttpError);
    EXPECT_EQ(reason,
              QStringLiteral("Update failed: the server answered with status 404. Your current version "
                             "stays as it is."));
    expectUntouched();
}

} // namespace
} // namespace cl::test
