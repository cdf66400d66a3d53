#pragma once
// Dial-up over NetworkManager's command-line client. The phone-book entries are its mobile
// broadband (gsm, cdma), PPPoE and DSL connections; a connection's handle is the path of its
// activation, so a new dial of the same entry gets a new handle. nmcli is run with an argument
// list and every entry name follows a selector word ("id"), after which nmcli takes the next
// argument as a name whatever it looks like: a name from the settings never becomes an option.

#include "platform/DialUp.h"
#include "platform/ProcessRun.h"

#include <QProcessEnvironment>

#include <chrono>
#include <optional>

namespace cl {

// One line of nmcli's terse output: fields split at ":", where "\:" and "\\" stand for ":" and "\".
QStringList SplitTerseLine(QStringView line);

// Whether a connection of this nmcli type is a phone-book entry.
bool IsDialUpType(QStringView type);

class NmcliDialUp final : public DialUp {
public:
    // nmcli gives up on a dial after this long; its run is ended a little later if it does not.
    static constexpr std::chrono::seconds kDialWait{60};

    explicit NmcliDialUp(QString program = QStringLiteral("nmcli"));

    PhoneBook phoneBookEntries() override;
    DialResult dial(const QString& entry, const StatusReport& status) override;
    ActiveDialUps activeConnections() override;
    std::optional<DialError> hangUp(const QString& handle) override;
    void returnToIdle() override;

private:
    ProcessOutcome nmcli(const QStringList& arguments, std::chrono::milliseconds limit);
    void takeDownWhatTheDialMade(const QString& entry, const ActiveDialUps& before);

    // The dial in progress: what returnToIdle must take down again.
    struct Dialling {
        QString entry;
        ActiveDialUps before;
        StatusReport status;
    };

    QString program_;
    QProcessEnvironment environment_;
    ProcessRun dialRun_;
    std::optional<Dialling> dialling_;
};

} // namespace cl
