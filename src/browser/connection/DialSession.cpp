/*
 * Keeps the state of one dial dialog and carries out its dial. start reads the phone book and may
 * arm a single-shot timer that presses Connect by itself. pressConnect then either cancels a
 * running dial or runs connectOnce, which reports an empty book, asks for a choice, or dials the
 * chosen entry. The dial blocks under an hourglass while its status callback updates the status
 * line, and every state change emits changed so the window redraws. After a connection it may
 * offer to connect without asking next time, then asks the window to close; closing() runs last,
 * whatever ends the dialog.
 */
#include "browser/connection/DialSession.h"

#include "browser/connection/BusyCursor.h"
#include "browser/connection/InternetConnection.h"
#include "core/state/AppState.h"

namespace cl {

namespace {

const QString kChooseText = QStringLiteral("Choose the connection to dial:");

// Only these three error numbers get a message box of their own. Any other failure shows just its
// description on the status line.
QString messageForError(int number) {
    switch (number) {
    case kModemReportedError:
        return QStringLiteral("Your modem has reported an error");
    case kHardwareFailure:
        return QStringLiteral("Hardware failure");
    case kNoAnswerFromPeer:
        return QStringLiteral("Timed out waiting for a valid response from the remote PPP peer");
    default:
        return {};
    }
}

} // namespace

DialSession::DialSession(InternetConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection), text_(kChooseText), status_(QStringLiteral("Idle")) {
    autoConnect_.setSingleShot(true);
    autoConnect_.setInterval(kAutoConnectDelayMs);
    connect(&autoConnect_, &QTimer::timeout, this, &DialSession::pressConnect);
}

QString DialSession::connectCaption() const {
    return dialling_ ? QStringLiteral("Cancel") : QStringLiteral("Connect");
}

void DialSession::update(QString* field, const QString& value) {
    *field = value;
    emit changed();
}

void DialSession::start() {
    const PhoneBook book = connection_.dialUp().phoneBookEntries();
    entries_ = book.entries;
    cancelled_ = false;
    connected_ = false;
    // indexOf gives -1 when the stored default is not in the book. Nothing is then chosen, and
    // Connect stays disabled until the user picks an entry.
    chosen_ = entries_.indexOf(QString::fromStdString(connection_.settings().defaultPhoneBookNumber));
    // Why the list is empty is worth more than "Idle".
    status_ = book.error ? book.error->description : QStringLiteral("Idle");
    emit changed();
    const Settings& settings = connection_.settings();
    // Connect is pressed automatically after kAutoConnectDelayMs only when both the modem question
    // and the entry question are switched off.
    if (isNo(settings.askBeforeConnectingModem) && isNo(settings.alwaysAskPhoneBookEntry))
        autoConnect_.start();
}

void DialSession::choose(int index) {
    // Out-of-range rows, such as the -1 a cleared list reports, are ignored, and so are changes
    // during a dial. A valid choice is saved as the default at once.
    if (index < 0 || index >= entries_.size() || working_) return;
    chosen_ = index;
    connection_.settings().defaultPhoneBookNumber = entries_[index].toStdString();
    emit changed();
}

void DialSession::pressConnect() {
    // Pressed by hand before the automatic press came: that press must not cancel this dial.
    autoConnect_.stop();
    if (dialling_) {
        cancelDial();
        return;
    }
    // A dial still winding up (taking down what it set up, or closing after success) takes no press.
    if (working_) return;
    // working_ spans the whole blocking connectOnce. A press handled inside it either cancels
    // (while dialling_) or is refused by the check above.
    working_ = true;
    cancelled_ = false;
    connectOnce();
    working_ = false;
    emit changed();
}

void DialSession::connectOnce() {
    if (entries_.isEmpty()) {
        reportEmptyPhoneBook();
        return;
    }
    if (chosen_ < 0) {
        connection_.dialogs().inform(QStringLiteral("Please select a phonebook entry first"));
        return;
    }
    dialChosenEntry();
}

void DialSession::reportEmptyPhoneBook() {
    // Connect reads "Cancel" during the short pause. A cancel that arrives in that time skips both
    // the message and the close.
    dialling_ = true;
    emit changed();
    {
        BusyCursor hourglass;
        connection_.pause(800);
    }
    dialling_ = false;
    emit changed();
    if (cancelled_) return;
    connection_.dialogs().inform(QStringLiteral("There is no entry to connect to! Aborting..."));
    cancelled_ = true;
    emit closeRequested();
}

void DialSession::dialChosenEntry() {
    const QString entry = entries_[chosen_];
    dialling_ = true;
    text_ = QStringLiteral("Calling selected phonebook entry...");
    emit changed();
    DialResult result;
    {
        BusyCursor hourglass;
        // Each status the dial reports goes straight to the status line and triggers changed.
        result =
            connection_.dialUp().dial(entry, [this](const QString& status) { update(&status_, status); });
    }
    dialling_ = false;
    // The calling text stays only after a connection that was not cancelled.
    if (cancelled_ || result.outcome != DialResult::Outcome::Connected) text_ = kChooseText;
    emit changed();
    // A cancelled or abandoned dial returns quietly and leaves the dialog open.
    if (cancelled_ || result.outcome == DialResult::Outcome::Abandoned) return;
    if (result.outcome == DialResult::Outcome::Failed) {
        // The dialog stays open: the user may try again or close it.
        update(&status_, result.error.description);
        if (const QString message = messageForError(result.error.number); !message.isEmpty())
            connection_.dialogs().ask(message, {answer::OK}, Alignment::Left);
        return;
    }
    connected_ = true;
    connection_.takeNewConnection(entry);
    connection_.pause(500);
    // A "Yes" in howToModem means the offer is still due. Answering Yes sets it to "No", so the
    // offer repeats after each dial until it is accepted.
    if (isYes(connection_.settings().howToModem)) offerAutomaticConnection();
    connection_.pause(1000);
    emit closeRequested();
}

void DialSession::offerAutomaticConnection() {
    // The dialog is hidden before the question is asked; closeRequested closes it afterwards.
    emit hideRequested();
    connection_.pause(100);
    Settings& settings = connection_.settings();
    appState().hintOffer = QStringLiteral("howToModem");
    const QString reply = connection_.dialogs().ask(
        QStringLiteral("You may have Cardlinker connect you automatically next time. Would you like to make "
                       "this your default way of connecting to the Internet?"),
        {answer::Yes, answer::No}, Alignment::Center);
    if (reply == answer::Yes) {
        settings.askBeforeConnectingModem = "No";
        settings.alwaysAskPhoneBookEntry = "No";
        settings.howToModem = "No";
        // Answered for good: the next start does not ask again after a dial either.
        if (appState().suppressHint) appState().suppressHint(QStringLiteral("howToModem"));
    } else if (reply == answer::No) {
        settings.askBeforeConnectingModem = "Yes";
        settings.alwaysAskPhoneBookEntry = "Yes";
    }
}

void DialSession::cancelDial() {
    autoConnect_.stop();
    cancelled_ = true;
    dialling_ = false;
    emit changed();
    // cancelled_ is already set when returnToIdle runs, so the blocking dial takes the quiet
    // return path once it comes back.
    connection_.dialUp().returnToIdle();
}

void DialSession::pressClose() {
    autoConnect_.stop();
    connection_.dialUp().returnToIdle();
    cancelled_ = true;
    emit closeRequested();
}

void DialSession::closing() {
    autoConnect_.stop();
    // A dial still running when the window closes is cancelled first. The chosen entry is saved
    // even when nothing connected.
    if (dialling_) cancelDial();
    if (!connected_) cancelled_ = true;
    if (!entries_.isEmpty() && chosen_ >= 0)
        connection_.settings().defaultPhoneBookNumber = entries_[chosen_].toStdString();
}

} // namespace cl
