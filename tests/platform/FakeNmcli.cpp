/*
 * Keeps the scripted nmcli's state as a JSON file and its call log as a second file in a temporary
 * folder, and points PATH and two variables at them while the object lives. Each setter reads the
 * whole state, changes one part and writes it all back. Nothing is cached in the object, so
 * changes that the fake program makes between calls are seen. The constructor saves the old PATH
 * and variables and the destructor restores them.
 */
#include "FakeNmcli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace cl::test {

FakeNmcli::FakeNmcli()
    : oldPath_(qgetenv("PATH")), oldState_(qgetenv("FAKE_NMCLI_STATE")), oldLog_(qgetenv("FAKE_NMCLI_LOG")),
      stateFile_(folder_.filePath("state.json")), logFile_(folder_.filePath("calls")) {
    // The starting state: NetworkManager running, no connections, nothing active and no scripted
    // dial outcomes.
    save(QJsonObject{{"running", true},
                     {"connections", QJsonArray()},
                     {"active", QJsonArray()},
                     {"dial", QJsonObject()},
                     {"next", 1}});
    // Creates or empties the log so that calls() starts with nothing.
    QFile(logFile_).open(QIODevice::WriteOnly);
    // FAKE_NMCLI_DIR goes first on PATH so that its nmcli is found before any installed one.
    qputenv("PATH", QByteArray(FAKE_NMCLI_DIR) + ":" + oldPath_);
    qputenv("FAKE_NMCLI_STATE", stateFile_.toUtf8());
    qputenv("FAKE_NMCLI_LOG", logFile_.toUtf8());
}

FakeNmcli::~FakeNmcli() {
    qputenv("PATH", oldPath_);
    qputenv("FAKE_NMCLI_STATE", oldState_);
    qputenv("FAKE_NMCLI_LOG", oldLog_);
}

// A file that is missing or unparsable gives an empty object, because neither open nor parse
// failures are checked.
QJsonObject FakeNmcli::state() const {
    QFile file(stateFile_);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void FakeNmcli::save(const QJsonObject& state) {
    QFile file(stateFile_);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(state).toJson());
}

void FakeNmcli::addConnection(const QString& name, const QString& type) {
    QJsonObject s = state();
    QJsonArray connections = s["connections"].toArray();
    connections.append(QJsonObject{{"name", name}, {"type", type}});
    s["connections"] = connections;
    save(s);
}

void FakeNmcli::setDial(const QString& name, const QString& how) {
    QJsonObject s = state();
    QJsonObject dial = s["dial"].toObject();
    dial[name] = how;
    s["dial"] = dial;
    save(s);
}

void FakeNmcli::addActive(const QString& name, const QString& type, const QString& state_,
                          const QString& path) {
    QJsonObject s = state();
    QJsonArray active = s["active"].toArray();
    active.append(QJsonObject{{"name", name}, {"type", type}, {"state", state_}, {"path", path}});
    s["active"] = active;
    save(s);
}

// Drops every active entry with this name, not just the first.
void FakeNmcli::removeActive(const QString& name) {
    QJsonObject s = state();
    QJsonArray kept;
    for (const QJsonValue& a : s["active"].toArray())
        if (a.toObject()["name"].toString() != name) kept.append(a);
    s["active"] = kept;
    save(s);
}

void FakeNmcli::setHangUpFails(bool fails) {
    QJsonObject s = state();
    // The "down" key is absent until this is first called.
    s["down"] = fails ? "fail" : "ok";
    save(s);
}

void FakeNmcli::setRunning(bool running) {
    QJsonObject s = state();
    s["running"] = running;
    save(s);
}

QStringList FakeNmcli::active() const {
    QStringList list;
    for (const QJsonValue& a : state()["active"].toArray())
        list << a.toObject()["name"].toString() + ":" + a.toObject()["state"].toString();
    return list;
}

// The log holds one JSON array of arguments per line; empty lines, such as the one after the last
// newline, are skipped.
QList<QStringList> FakeNmcli::calls() const {
    QFile file(logFile_);
    file.open(QIODevice::ReadOnly);
    QList<QStringList> all;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) all << QJsonDocument::fromJson(line).toVariant().toStringList();
    return all;
}

// Looks for the first occurrence of the command's first word in each call and compares the words
// from there on: for {"connection", "up"}, the call {"--wait", "60", "connection", "up", "id",
// "Mobile"} matches at index 2.
QList<QStringList> FakeNmcli::callsOf(const QStringList& command) const {
    QList<QStringList> matching;
    for (const QStringList& call : calls()) {
        const qsizetype at = call.indexOf(command.front());
        if (at >= 0 && call.mid(at, command.size()) == command) matching << call;
    }
    return matching;
}

} // namespace cl::test
