#pragma once
// The dial dialog: the phone-book entries, the dialog's text, the status line while dialling, and
// "Connect" / "Close". At most one is open; it is modal and pauses Auto Surf while it shows.

#include "browser/connection/DialSession.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace cl {

class InternetConnection;

class TDialForm : public QDialog {
    Q_OBJECT
public:
    explicit TDialForm(InternetConnection& connection, QWidget* parent = nullptr);

    DialSession& session() { return session_; }
    QListWidget* entryList() const { return entryList_; }
    QPushButton* connectButton() const { return connectButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QLabel* statusLine() const { return statusLine_; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showSession();

    DialSession session_;
    QLabel* text_;
    QListWidget* entryList_;
    QLabel* statusLine_;
    QPushButton* connectButton_;
    QPushButton* closeButton_;
};

// Shows the dial dialog; true when a connection was made, false when the dial was cancelled (or a
// dial dialog is open already).
bool OpenDialDialog(InternetConnection& connection);

} // namespace cl
