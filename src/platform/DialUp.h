#pragma once
// The system's dial-up networking: its phone-book entries, dialling one of them, the dial-up
// connections that are up, and hanging one up. Every call waits for its answer while the event loop
// runs, so the windows stay usable and a dial in progress can be abandoned from a button meanwhile.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cl {

// Error numbers as the dial-up service reports them; the dial dialog gives the first three messages
// of its own.
enum DialErrorNumber : int {
    kModemReportedError = 651,
    kHardwareFailure = 692,
    kNoAnswerFromPeer = 718,
    kEntryNotFound = 623,
    kServiceUnavailable = 711,
    kOtherDialError = 600,
};

struct DialError {
    int number = kOtherDialError;
    QString description;
};

struct PhoneBook {
    QStringList entries;
    std::optional<DialError> error; // set when the entries could not be read
};

struct DialUpConnection {
    QString entry;
    // Names this one connection: a new dial of the same entry gets a new handle.
    QString handle;
    bool established = false; // false while it is still being set up or taken down
};

struct ActiveDialUps {
    QList<DialUpConnection> connections;
    std::optional<DialError> error;

    const DialUpConnection* find(const QString& handle) const;
    bool anyEstablished() const;
};

struct DialResult {
    enum class Outcome { Connected, Failed, Abandoned };
    Outcome outcome = Outcome::Failed;
    DialError error; // for Failed
};

class DialUp {
public:
    using StatusReport = std::function<void(const QString& status)>;

    virtual ~DialUp() = default;
    virtual PhoneBook phoneBookEntries() = 0;
    // Dials the entry, reporting what happens meanwhile; one dial at a time.
    virtual DialResult dial(const QString& entry, const StatusReport& status) = 0;
    virtual ActiveDialUps activeConnections() = 0;
    virtual std::optional<DialError> hangUp(const QString& handle) = 0;
    // Back to idle: a dial in progress is abandoned (it then answers Abandoned) and whatever it had
    // set up is taken down again.
    virtual void returnToIdle() = 0;
};

} // namespace cl
