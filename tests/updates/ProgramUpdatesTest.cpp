#include "UpdateFixture.h"

#include "core/dialogs/InfoDialog.h"
#include "updates/ProgramUpdates.h"
#include "updates/UpdateMessages.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace cl::test {
namespace {

// Answers every message dialog of the program as a user would, clicking the button of that caption.
class DialogAnswerer {
public:
    explicit DialogAnswerer(QString caption) : caption_(std::move(caption)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenDialog(); });
        timer_.start();
    }
    const QStringList& seen() const { return seen_; }

private:
    void answerOpenDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TinfoDialogForm*>(widget);
            if (!dialog || !dialog->isVisible() || answered_.contains(dialog)) continue;
            for (QPushButton* button : {dialog->button1(), dialog->button2()}) {
                if (!button->isVisible() || button->text().remove(QLatin1Char('&')) != caption_) continue;
                answered_.append(dialog);
                seen_ << dialog->label()->text();
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }

    QString caption_;
    QTimer timer_;
    QList<QPointer<QDialog>> answered_;
    QStringList seen_;
};

class ProgramUpdatesTest : public UpdateFixture {};

// The program's own message dialogs, progress window and download window, clicked through.
TEST_F(ProgramUpdatesTest, AUserAcceptsAndGetsTheEnhancedVersion) {
    const std::string enhanced = offerEnhanced("cardlinker/full/" + kName);
    serve();
    const QString droppedPath = dropCardlinker(server->url(QStringLiteral("/")));
    Settings settings;
    ProgramUpdates updates(settings, reader, nullptr, limits);
    QSignalSpy updated(&updates.checker(), &UpdateChecker::cardlinkerUpdated);
    const DialogAnswerer user(answer::Yes);

    const CheckResult result = updates.checker().cardlinkerSavedFromBrowserDrop(droppedPath);

    ASSERT_EQ(result.outcome, CheckOutcome::Downloaded);
    ASSERT_TRUE(result.download.has_value());
    EXPECT_EQ(result.download->result, DownloadResult::Replaced);
    EXPECT_EQ(readFile(dropped()), enhanced);
    EXPECT_EQ(namesIn(collection), std::vector<std::string>{kName});
    EXPECT_EQ(updated.count(), 1);
    ASSERT_EQ(user.seen().size(), 2);
    EXPECT_EQ(user.seen()[0], messageForDisplay(message::AskBeforeCheck));
    EXPECT_TRUE(user.seen()[1].contains(QStringLiteral(" Kbytes"))) << user.seen()[1].toStdString();
}

} // namespace
} // namespace cl::test
