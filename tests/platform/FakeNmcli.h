#pragma once
// The scripted nmcli of fake-nmcli/ put first on PATH for as long as the object lives, with its own
// state (connections, active ones, how dials end) and the record of its calls.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in the messages of failed checks.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace cl::test {

class FakeNmcli {
public:
    FakeNmcli();
    ~FakeNmcli();
    FakeNmcli(const FakeNmcli&) = delete;
    FakeNmcli& operator=(const FakeNmcli&) = delete;

    void addConnection(const QString& name, const QString& type);
    // How a dial of the entry ends: "ok", "fail", "no-device", "timeout" or "hang".
    void setDial(const QString& name, const QString& how);
    void addActive(const QString& name, const QString& type, const QString& state, const QString& path);
    void removeActive(const QString& name);
    void setHangUpFails(bool fails);
    void setRunning(bool running);

    // The active connections as "name:state" texts.
    QStringList active() const;
    // Every call so far, one argument list each.
    QList<QStringList> calls() const;
    // The call with these first arguments after the global options ("connection", "up" ...).
    QList<QStringList> callsOf(const QStringList& command) const;

private:
    QJsonObject state() const;
    void save(const QJsonObject& state);

    QTemporaryDir folder_;
    QByteArray oldPath_;
    QByteArray oldState_;
    QByteArray oldLog_;
    QString stateFile_;
    QString logFile_;
};

} // namespace cl::test
