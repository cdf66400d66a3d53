#pragma once
// What the dial dialog does, apart from its controls: the phone-book list with the default entry
// chosen, "Connect" (which turns into "Cancel" while dialling), "Close", the status line, and after a
// connection the offer to connect without asking next time. The window shows what this holds and
// passes its buttons on; changed() says when to look again.

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace cl {

class InternetConnection;

class DialSession : public QObject {
    Q_OBJECT
public:
    // The automatic press of "Connect" when the user asked never to be asked.
    static constexpr int kAutoConnectDelayMs = 200;

    explicit DialSession(InternetConnection& connection, QObject* parent = nullptr);

    // Reads the phone book, chooses the default entry, and arms the automatic press.
    void start();

    const QStringList& entries() const { return entries_; }
    int chosen() const { return chosen_; }
    const QString& text() const { return text_; }
    const QString& status() const { return status_; }
    QString connectCaption() const;
    // "Cancel" while dialling; "Connect" once an entry is chosen and no dial is winding up.
    bool connectEnabled() const { return dialling_ || (chosen_ >= 0 && !working_); }
    bool dialling() const { return dialling_; }
    // From the press of "Connect" until that dial has wound up; the choice of entry is then fixed.
    bool working() const { return working_; }
    // The user cancelled or closed the dialog: whoever waits for the connection does not go on.
    bool dialCancelled() const { return cancelled_; }

    void choose(int index);
    void pressConnect();
    void pressClose();
    // The dialog closes, by whatever means: the chosen entry becomes the default; closed before a
    // connection was made counts as cancelled.
    void closing();

signals:
    void changed();
    void hideRequested();
    void closeRequested();

private:
    void connectOnce();
    void reportEmptyPhoneBook();
    void dialChosenEntry();
    void cancelDial();
    void offerAutomaticConnection();
    void update(QString* field, const QString& value);

    InternetConnection& connection_;
    QStringList entries_;
    int chosen_ = -1;
    QString text_;
    QString status_;
    bool dialling_ = false;
    bool working_ = false;
    bool cancelled_ = false;
    bool connected_ = false;
    QTimer autoConnect_;
};

} // namespace cl
