#pragma once
// "Sending Mail": to whom, how far the transfer is, what the server last said, and "Cancel".

#include "sharing/mail/SendMail.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace cl {

class MailProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit MailProgressWindow(QWidget* parent = nullptr);

    QLabel* toLine() const { return to_; }
    QProgressBar* bar() const { return bar_; }
    QLabel* status() const { return status_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* to_;
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* cancel_;
};

// The window as the sending sees it: opened, told, closed.
class MailProgressView final : public MailProgress {
public:
    explicit MailProgressView(MailProgressWindow& window) : window_(window) {}
    void open(const QString& toLine) override;
    void setStatus(const QString& text) override;
    void setPercent(int percent) override;
    void close() override;

private:
    MailProgressWindow& window_;
};

} // namespace cl
