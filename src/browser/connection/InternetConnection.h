#pragma once
// The Internet connection as the program sees it when the user connects through a modem
// (`connectionType` "Modem"): the connection check behind the indicator, the program's own dial-up
// connection and its online seconds, hanging up, the "Connect To Internet..." command, and dialling
// before something needs the Internet. With any other connection type all of it is off and the
// connection counts as always there.
//
// The hub connects indicatorChanged to its connection indicator, dialUpEnabledChanged to adding or
// removing the menu entry and its separator, connectMenuEntry() to the "Action" menu's opening,
// ConnectCommand() to the entry, OfferHangUpAtShutdown() and shutdown() to its shutdown, and
// setDialDialog() to the dial dialog (OpenDialDialog in DialDialog.h); ProgramConnection puts the
// program's pieces together.

#include "browser/connection/ConnectionState.h"
#include "browser/connection/OnlineTime.h"
#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "platform/DialUp.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace cl {

struct ConnectionServices {
    DialUp& dialUp;
    Settings& settings;
    UserDialogs& dialogs;
    // Waits this many milliseconds while the event loop runs (ProcessMessagesFor when empty).
    std::function<void(int milliseconds)> pause;
    EnvironmentLookup environment; // the process environment when empty
    OnlineTime::Clock clock;       // steady time when empty
};

struct ConnectMenuEntry {
    QString caption;
    bool enabled = true;
};

// "Cannot launch the site: ", the address (already cut to 150 pixels) and the question to connect.
QString LaunchDialQuestion(const QString& shortenedAddress);

class InternetConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kCheckIntervalMs = 5000;

    explicit InternetConnection(ConnectionServices services, QObject* parent = nullptr);

    DialUp& dialUp() { return services_.dialUp; }
    Settings& settings() { return services_.settings; }
    UserDialogs& dialogs() { return services_.dialogs; }
    void pause(int milliseconds) const;

    bool dialUpEnabled() const;
    // Follows `connectionType`: at the BrowserWindow's creation and when the preferences change it.
    void applyConnectionType();
    bool checkRunning() const { return checkTimer_.isActive(); }
    bool indicatorOn() const { return indicatorOn_; }

    ConnectionState currentState();
    // One pass of the connection check (every 5 s while dial-up is on).
    void CheckConnection();
    // A launch of this address must dial first: dial-up on, not a local path ("C:..."), not connected.
    bool mustDialFor(const QString& address);

    // After the program dialled the entry: the connection becomes its own and the online seconds
    // start again from 0.
    void takeNewConnection(const QString& entry);
    bool hasOwnConnection() const { return !ownHandle_.isEmpty(); }
    int onlineSeconds() const { return online_.seconds(); }

    // Ends the program's own connection and reports the online time.
    void HangUp();
    ConnectMenuEntry connectMenuEntry();
    void ConnectCommand();
    void OfferHangUpAtShutdown();
    // At shutdown: the check stops and the dial-up service is left idle.
    void shutdown();

    // The dial dialog; it answers true when a connection was made, false when the dial was cancelled.
    void setDialDialog(std::function<bool()> open) { dialDialog_ = std::move(open); }
    bool OpenDialDialog();
    // Dialling before a use of the Internet (a launch, a mail, an update check): asks `question`
    // first when `askBeforeConnectingModem` is "Yes". True when a connection was made and the use may
    // go on (a second later, as the service needs).
    bool DialForUse(const QString& question);

signals:
    void indicatorChanged(bool on);
    void dialUpEnabledChanged(bool enabled);
    // Before hanging up, the BrowserWindow repaints itself.
    void redrawRequested();

private:
    struct Look {
        ConnectionState state;
        bool own;
    };
    // Nothing when the dial-up service could not be asked.
    std::optional<Look> look();
    // Dial-up is on and the program's own connection is established.
    bool ownConnectionUp();
    void setIndicator(bool on);
    void forgetOwnConnection();

    ConnectionServices services_;
    OnlineTime online_;
    QTimer checkTimer_;
    QString ownHandle_;
    bool indicatorOn_;
    bool enabledShown_;
    bool checking_ = false;
    std::function<bool()> dialDialog_;
};

} // namespace cl
