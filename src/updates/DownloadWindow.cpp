/*
 * A modal dialog that runs one `EnhancedDownload` and shows its course. `showEvent` arms a
 * one-shot timer. The timer calls `startDownload`, which blocks in `download_.run` while the
 * download's signals update the labels, and then hands the outcome to `finish`. `over_` marks a
 * download that has ended or been given up. `pressCancel`, reached from the button and from
 * `reject`, uses it to choose between closing, aborting the running download and dropping the
 * pending start. `DownloadWindowRunner` runs the window on the stack with the dialog-busy flag set
 * and auto-surf paused.
 */
#include "updates/DownloadWindow.h"

#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"
#include "updates/UpdateMessages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace cl {

namespace {
// Below the top of the main window on screen, as the message dialogs stand.
constexpr int kBrowserOffset = 100;
constexpr int kEditorOffset = 160;
} // namespace

UpdateDownloadWindow::UpdateDownloadWindow(EnhancedDownload& download, DownloadJob job,
                                           const QString& fileName, UserDialogs& dialogs, QLocale locale,
                                           QWidget* parent)
    : QDialog(parent), download_(download), job_(std::move(job)), dialogs_(dialogs),
      locale_(std::move(locale)) {
    // A window closed before the download ran thus reports `Cancelled`.
    outcome_.result = DownloadResult::Cancelled;
    setWindowTitle(QStringLiteral("Cardlinker"));
    setModal(true);
    auto* group = new QGroupBox(message::UpdatingCardlinker, this);
    nameLine_ = new QLabel(message::NamePrefix + fileName, group);
    // Plain text keeps file names and server text from being read as markup.
    nameLine_->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(group);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    outputLine_ = new QLabel(group);
    outputLine_->setTextFormat(Qt::PlainText);
    outputLine_->setWordWrap(true);
    // Keeps room for two wrapped lines of failure text from the start.
    outputLine_->setMinimumHeight(outputLine_->fontMetrics().lineSpacing() * 2);
    auto* lines = new QVBoxLayout(group);
    lines->addWidget(nameLine_);
    lines->addWidget(new QLabel(message::PercentageCompleted, group));
    lines->addWidget(bar_);
    lines->addWidget(outputLine_);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedWidth(400);

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kStartDelayMs);
    // Starting from the timer lets the show event return and the window paint before `run` blocks.
    connect(&startTimer_, &QTimer::timeout, this, &UpdateDownloadWindow::startDownload);
    connect(cancel_, &QPushButton::clicked, this, &UpdateDownloadWindow::pressCancel);
    connect(&download_, &EnhancedDownload::connected, this,
            [this](const QString& address) { nameLine_->setText(message::ConnectedPrefix + address); });
    connect(&download_, &EnhancedDownload::progress, this, &UpdateDownloadWindow::showProgress);
}

void UpdateDownloadWindow::showEvent(QShowEvent* event) {
    placeDialog(*this, kBrowserOffset, kEditorOffset);
    QDialog::showEvent(event);
    // Showing again after the end, while downloading or with the start pending never starts a
    // second download.
    if (!over_ && !download_.running() && !startTimer_.isActive()) startTimer_.start();
}

void UpdateDownloadWindow::startDownload() {
    if (job_.url.isEmpty() || !job_.url.isValid()) {
        dialogs_.inform(message::NoValidAddress);
        outcome_.result = DownloadResult::NoAddress;
        over_ = true;
        // `QDialog::reject` directly, because the override would route to `pressCancel`.
        QDialog::reject();
        return;
    }
    // `run` spins its own event loop, so `connected`, `progress` and Cancel clicks are handled
    // while it blocks here.
    outcome_ = download_.run(job_);
    finish();
}

void UpdateDownloadWindow::showProgress(qint64 received, qint64 announced) {
    nameLine_->setText(locale_.toString(received) + message::BytesDownloaded);
    if (announced > 0) {
        bar_->setRange(0, 100);
        // For example, 5,000,000 received of 20,000,000 announced gives 25; the product is taken
        // in `qint64` before the division.
        bar_->setValue(static_cast<int>(received * 100 / announced));
    } else {
        // With no announced length, the bar shows activity without a value.
        bar_->setRange(0, 0); // moving without a percentage
    }
}

void UpdateDownloadWindow::finish() {
    over_ = true;
    // On `Replaced` the window shows its success, runs `replaced` and closes a second later. On
    // `Cancelled` it closes at once. Any failure stays open with its reason.
    switch (outcome_.result) {
    case DownloadResult::Replaced:
        bar_->setRange(0, 100);
        bar_->setValue(100);
        outputLine_->setText(message::UpdateDone);
        cancel_->setEnabled(false); // nothing is left to cancel
        emit replaced();
        QTimer::singleShot(kCloseDelayMs, this, &QDialog::accept);
        break;
    case DownloadResult::Cancelled:
        QDialog::reject();
        break;
    default:
        bar_->setRange(0, 100);
        // Only broken connections and time-outs rewrite the name line, with the error text or else
        // the byte count.
        if (outcome_.result == DownloadResult::Broken || outcome_.result == DownloadResult::TimedOut)
            nameLine_->setText(message::DisconnectedPrefix +
                               (outcome_.detail.isEmpty()
                                    ? locale_.toString(outcome_.received) + message::BytesDownloaded
                                    : outcome_.detail));
        outputLine_->setText(DownloadFailureText(outcome_));
        // With `over_` set, the next press takes the closing branch of `pressCancel`.
        cancel_->setText(QStringLiteral("Close"));
        break;
    }
}

void UpdateDownloadWindow::pressCancel() {
    if (over_) {
        QDialog::reject();
        return;
    }
    outputLine_->setText(message::CancellingUpdate);
    if (download_.running()) {
        // `finish` sees `Cancelled` and rejects, so nothing more is done here.
        download_.cancel(); // the download returns, and finish() closes the window
        return;
    }
    // Still before the start: stopping the timer keeps the download from ever starting.
    startTimer_.stop();
    over_ = true;
    QDialog::reject();
}

// Escape and the close button act as Cancel.
void UpdateDownloadWindow::reject() {
    pressCancel();
}

DownloadOutcome DownloadWindowRunner::run(const DownloadJob& job, const QString& fileName,
                                          const std::function<void()>& onReplaced) {
    UpdateDownloadWindow window(download_, job, fileName, dialogs_, locale_);
    // `onReplaced` runs from `finish`, before the delayed close, and only while this window lives.
    if (onReplaced) QObject::connect(&window, &UpdateDownloadWindow::replaced, onReplaced);
    window_ = &window;
    // The earlier flag value is restored afterwards, so an outer busy state survives.
    const bool wasBusy = std::exchange(appState().flags.dialogBusy, true);
    appState().callPauseAutoSurf();
    window.exec();
    appState().callResumeAutoSurf();
    appState().flags.dialogBusy = wasBusy;
    // `window_` points at the window only while `exec` runs.
    window_ = nullptr;
    return window.outcome();
}

} // namespace cl
