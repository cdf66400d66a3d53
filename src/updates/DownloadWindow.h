#pragma once
// The download window: "Updating Cardlinker" with the name line, the progress bar, the output line
// and Cancel. Half a second after it shows it downloads the enhanced version in place of the
// cardlinker; after "Update done" it closes by itself a second later. A failed download stays on
// screen with its reason until the user closes the window.

#include "collections/store/UserDialogs.h"
#include "updates/CheckServices.h"
#include "updates/EnhancedDownload.h"

#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace cl {

class UpdateDownloadWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 500;
    static constexpr int kCloseDelayMs = 1000;

    UpdateDownloadWindow(EnhancedDownload& download, DownloadJob job, const QString& fileName,
                         UserDialogs& dialogs, QLocale locale, QWidget* parent = nullptr);

    QLabel* nameLine() const { return nameLine_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* outputLine() const { return outputLine_; }
    QPushButton* cancelButton() const { return cancel_; }
    const DownloadOutcome& outcome() const { return outcome_; }

    void reject() override;

signals:
    void replaced();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startDownload();
    void showProgress(qint64 received, qint64 announced);
    void finish();
    void pressCancel();

    EnhancedDownload& download_;
    DownloadJob job_;
    UserDialogs& dialogs_;
    QLocale locale_;
    DownloadOutcome outcome_; // Cancelled until a download ran
    QTimer startTimer_;
    bool over_ = false;

    QLabel* nameLine_;
    QProgressBar* bar_;
    QLabel* outputLine_;
    QPushButton* cancel_;
};

// Runs the download window modally.
class DownloadWindowRunner final : public DownloadRunner {
public:
    DownloadWindowRunner(EnhancedDownload& download, UserDialogs& dialogs, QLocale locale = {})
        : download_(download), dialogs_(dialogs), locale_(std::move(locale)) {}

    DownloadOutcome run(const DownloadJob& job, const QString& fileName,
                        const std::function<void()>& onReplaced) override;
    // The window while it runs; for tests that press its buttons.
    UpdateDownloadWindow* window() const { return window_; }

private:
    EnhancedDownload& download_;
    UserDialogs& dialogs_;
    QLocale locale_;
    UpdateDownloadWindow* window_ = nullptr;
};

} // namespace cl
