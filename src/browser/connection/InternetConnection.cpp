/*
 * Runs the program's view of a modem connection. look() asks the dial-up service once for the
 * active connections, works out the state and whether the program's own connection is established,
 * and drops the own handle once that connection has vanished. CheckConnection, run by the timer
 * that applyConnectionType starts, turns that into the indicator, and the menu entry, the connect
 * command and HangUp read the same look. takeNewConnection records the handle and restarts the
 * online seconds after the program dials; forgetOwnConnection stops them, so the time reported at
 * hang-up covers only the program's own connection.
 */
#include "browser/connection/InternetConnection.h"

#include "browser/connection/BusyCursor.h"
#include "core/startup/ProcessMessages.h"
#include "core/state/AppState.h"

namespace cl {

namespace {

// Two line breaks as "\n\r" pairs; they separate the parts of the messages below.
const QString kTwoBreaks = QStringLiteral("\n\r\n\r");

// A ':' as second character marks a drive-letter path such as "C:\x"; an address of one character
// is never local.
bool isLocalPath(const QString& address) {
    return address.size() > 1 && address[1] == QLatin1Char(':');
}

} // namespace

QString LaunchDialQuestion(const QString& shortenedAddress) {
    return QStringLiteral("Cannot launch the site: ") + kTwoBreaks + shortenedAddress + kTwoBreaks +
           QStringLiteral("You are not connected to the Internet.\n\rWould you like to connect?");
}

InternetConnection::InternetConnection(ConnectionServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), online_(services_.clock),
      indicatorOn_(!dialUpEnabled()), enabledShown_(dialUpEnabled()) {
    // Empty services get their defaults before any call can reach them; pause() calls
    // services_.pause without checking it.
    if (!services_.pause) services_.pause = [](int milliseconds) { ProcessMessagesFor(0, milliseconds); };
    if (!services_.environment) services_.environment = [](const char* name) { return qgetenv(name); };
    checkTimer_.setInterval(kCheckIntervalMs);
    connect(&checkTimer_, &QTimer::timeout, this, &InternetConnection::CheckConnection);
}

void InternetConnection::pause(int milliseconds) const {
    services_.pause(milliseconds);
}

bool InternetConnection::dialUpEnabled() const {
    return services_.settings.connectionType == "Modem";
}

void InternetConnection::applyConnectionType() {
    const bool enabled = dialUpEnabled();
    if (enabled) {
        // Starting only when idle keeps a repeated call from restarting the interval and queueing
        // extra immediate checks.
        if (!checkTimer_.isActive()) {
            checkTimer_.start();
            // The indicator need not wait for the first tick.
            QTimer::singleShot(0, this, &InternetConnection::CheckConnection);
        }
    } else {
        checkTimer_.stop();
        // Dial-up off: the connection counts as always there, so the indicator goes on and stays
        // on.
        setIndicator(true);
    }
    // Signals only a real change, so calling this again after every preferences change is
    // harmless.
    if (enabled != enabledShown_) {
        enabledShown_ = enabled;
        emit dialUpEnabledChanged(enabled);
    }
}

std::optional<InternetConnection::Look> InternetConnection::look() {
    const ActiveDialUps active = services_.dialUp.activeConnections();
    // No answer from the service: callers keep what they had rather than guess a state.
    if (active.error) return std::nullopt;
    const DialUpConnection* own = active.find(ownHandle_);
    // Ended elsewhere (another program, the modem dropped it): no longer the program's to end.
    if (!ownHandle_.isEmpty() && !own) forgetOwnConnection();
    // own is true only while the handle is still listed and established; a listed connection that
    // is still dialling gives false.
    return Look{ConnectionStateFrom(ProxyConfigured(services_.environment), active), own && own->established};
}

ConnectionState InternetConnection::currentState() {
    const auto now = look();
    return now ? now->state : ConnectionState::NotConnected;
}

void InternetConnection::CheckConnection() {
    // checking_ keeps a call that arrives while look() is running from starting a second query.
    if (appState().flags.shuttingDown || checking_ || !dialUpEnabled()) return;
    checking_ = true;
    const auto now = look();
    checking_ = false;
    if (!now) return;
    switch (now->state) {
    case ConnectionState::Connected:
        setIndicator(true);
        break;
    case ConnectionState::NotConnected:
        setIndicator(false);
        // The program's own connection is gone as well, so its handle is dropped and the online
        // seconds stop counting.
        forgetOwnConnection();
        break;
    case ConnectionState::Proxy:
        // A proxy leaves the indicator as it was.
        break;
    }
}

bool InternetConnection::mustDialFor(const QString& address) {
    // With dial-up off or a local path the service is never asked.
    return dialUpEnabled() && !isLocalPath(address) && currentState() == ConnectionState::NotConnected;
}

void InternetConnection::takeNewConnection(const QString& entry) {
    // The last established connection of that entry wins; with none, the handle stays empty and
    // the indicator is left alone, though the seconds still restart from 0.
    ownHandle_.clear();
    for (const DialUpConnection& c : services_.dialUp.activeConnections().connections)
        if (c.entry == entry && c.established) ownHandle_ = c.handle;
    online_.start();
    if (!ownHandle_.isEmpty()) setIndicator(true);
}

void InternetConnection::forgetOwnConnection() {
    ownHandle_.clear();
    // stop() keeps the seconds counted so far, which HangUp reports right after calling this.
    if (online_.counting()) online_.stop();
}

void InternetConnection::setIndicator(bool on) {
    // Only a change is signalled, so checks every 5 s do not repaint the indicator each time.
    if (on == indicatorOn_) return;
    indicatorOn_ = on;
    emit indicatorChanged(on);
}

bool InternetConnection::ownConnectionUp() {
    if (!dialUpEnabled()) return false;
    const auto now = look();
    return now && now->own;
}

void InternetConnection::HangUp() {
    // Only the program's own connection: one the user made elsewhere is not the program's to end. A
    // proxy in the environment does not keep it from ending what it dialled.
    if (!ownConnectionUp()) return;
    emit redrawRequested();
    std::optional<DialError> failure;
    {
        // The busy cursor lasts only for the hang-up and the return to idle; the messages below
        // show with the normal cursor.
        BusyCursor busy;
        failure = services_.dialUp.hangUp(ownHandle_);
        services_.dialUp.returnToIdle();
    }
    // A connection that went down meanwhile is as good as hung up.
    if (failure && failure->number != kEntryNotFound) {
        services_.dialogs.inform(QStringLiteral("The Internet connection could not be ended.") + kTwoBreaks +
                                 failure->description);
        return;
    }
    forgetOwnConnection();
    // Run at once so the indicator follows the hang-up without waiting for the next tick.
    CheckConnection();
    if (isYes(services_.settings.howToTotalTime)) {
        appState().hintOffer = QStringLiteral("howToTotalTime");
        services_.dialogs.inform(OnlineTimeReport(online_.seconds()));
    }
}

ConnectMenuEntry InternetConnection::connectMenuEntry() {
    const auto now = look();
    // A connection made elsewhere shows "Disconnect" but disabled, since HangUp would not end it.
    if (now && (now->own || now->state == ConnectionState::Connected))
        return {QStringLiteral("Disconnect from Internet"), now->own};
    // Also when the service cannot be asked.
    return {QStringLiteral("Connect to Internet..."), true};
}

void InternetConnection::ConnectCommand() {
    // Connected elsewhere or through a proxy, there is nothing to do but end what the program dialled.
    const auto now = look();
    if (now && now->own)
        HangUp();
    else if (!now || now->state == ConnectionState::NotConnected)
        OpenDialDialog();
}

void InternetConnection::OfferHangUpAtShutdown() {
    if (!ownConnectionUp()) return;
    if (services_.dialogs.ask(QStringLiteral("Do you want to shut down your Internet connection too?"),
                              {answer::Yes, answer::No}, Alignment::Center) == answer::Yes)
        HangUp();
}

void InternetConnection::shutdown() {
    checkTimer_.stop();
    services_.dialUp.returnToIdle();
}

bool InternetConnection::OpenDialDialog() {
    // False when no dial dialog has been set.
    return dialDialog_ && dialDialog_();
}

bool InternetConnection::DialForUse(const QString& question) {
    if (isYes(services_.settings.askBeforeConnectingModem) &&
        services_.dialogs.ask(question, {answer::Yes, answer::No}, Alignment::Center) != answer::Yes)
        return false;
    if (!OpenDialDialog()) return false;
    pause(1000);
    return true;
}

} // namespace cl
