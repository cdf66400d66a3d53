/*
 * Implements DialUp by running nmcli with terse output and mapping its exit statuses and messages
 * to dial error numbers. Each query gets a ProcessRun of its own, so queries can run while the
 * dial's dialRun_ is still waiting; this lets returnToIdle list and hang up activations in the
 * middle of a dial. dial lists the active connections beforehand, so a failed or abandoned dial
 * takes down only those activations of the entry that were not there before.
 */
#include "platform/NmcliDialUp.h"

#include <algorithm>
#include <utility>

namespace cl {

namespace {

// Time limit for a listing; it is also added on top of nmcli's own --wait, so that nmcli gives up
// before its run is ended.
constexpr std::chrono::seconds kQueryLimit{15};
constexpr std::chrono::seconds kHangUpWait{20};

// nmcli's exit statuses (see its manual).
constexpr int kExitTimeout = 3;
constexpr int kExitActivationFailed = 4;
constexpr int kExitNotRunning = 8;
constexpr int kExitNotFound = 10;

// Empty lines are dropped and a trailing carriage return is cut from each line.
QStringList outputLines(const QByteArray& output) {
    QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

// nmcli's own words, without its "Error: " prefix and its "Hint: " lines.
QString nmcliMessage(const ProcessOutcome& run) {
    QStringList kept;
    for (const QString& line : outputLines(run.errors)) {
        if (line.startsWith(QLatin1String("Hint: "))) continue;
        // 7 is the length of "Error: ".
        kept << (line.startsWith(QLatin1String("Error: ")) ? line.mid(7) : line);
    }
    return kept.join(QLatin1Char(' ')).trimmed();
}

DialError errorOf(const ProcessOutcome& run) {
    using End = ProcessOutcome::End;
    switch (run.end) {
    case End::FailedToStart:
        // For this end, run.errors holds the start error text that ProcessRun put there.
        return {
            kServiceUnavailable,
            QStringLiteral("NetworkManager's nmcli cannot be run (%1).").arg(QString::fromUtf8(run.errors))};
    case End::TimedOut:
        return {kNoAnswerFromPeer, QStringLiteral("No answer in time.")};
    case End::Crashed:
        return {kOtherDialError, QStringLiteral("nmcli ended unexpectedly.")};
    case End::Stopped:
    case End::Finished:
        break;
    }
    QString message = nmcliMessage(run);
    // For example, nmcli exiting with 10 and writing only hints on stderr gives "nmcli ended with
    // status 10." as kEntryNotFound.
    if (message.isEmpty()) message = QStringLiteral("nmcli ended with status %1.").arg(run.exitCode);
    switch (run.exitCode) {
    case kExitTimeout:
        return {kNoAnswerFromPeer, message};
    case kExitActivationFailed:
        // An absent or unusable modem is what a hardware failure meant on the dial-up service.
        return {message.contains(QLatin1String("No suitable device")) ? kHardwareFailure
                                                                      : kModemReportedError,
                message};
    case kExitNotRunning:
        return {kServiceUnavailable, message};
    case kExitNotFound:
        return {kEntryNotFound, message};
    default:
        return {kOtherDialError, message};
    }
}

} // namespace

QStringList SplitTerseLine(QStringView line) {
    // Starts with one empty field, so an empty line gives one empty field. For example, a\:b:gsm
    // splits into "a:b" and "gsm"; a backslash at the very end is kept as it stands.
    QStringList fields(1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            fields.back() += line[++i];
        else if (c == QLatin1Char(':'))
            fields.append(QString());
        else
            fields.back() += c;
    }
    return fields;
}

bool IsDialUpType(QStringView type) {
    // An exact, case-sensitive match against the four types.
    for (const char* dialUp : {"gsm", "cdma", "pppoe", "adsl"})
        if (type == QLatin1String(dialUp)) return true;
    return false;
}

NmcliDialUp::NmcliDialUp(QString program)
    : program_(std::move(program)), environment_(QProcessEnvironment::systemEnvironment()) {
    // Field values and messages in one known language and in UTF-8, whatever the user's locale.
    environment_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Removed as well, so that it cannot choose another message language.
    environment_.remove(QStringLiteral("LANGUAGE"));
}

ProcessOutcome NmcliDialUp::nmcli(const QStringList& arguments, std::chrono::milliseconds limit) {
    // A run object of its own for each call, independent of dialRun_.
    ProcessRun run;
    return run.run(program_, arguments, limit, environment_);
}

PhoneBook NmcliDialUp::phoneBookEntries() {
    const ProcessOutcome run =
        nmcli({QStringLiteral("--terse"), QStringLiteral("--fields"), QStringLiteral("NAME,TYPE"),
               QStringLiteral("connection"), QStringLiteral("show")},
              kQueryLimit);
    PhoneBook book;
    if (!run.succeeded()) {
        book.error = errorOf(run);
        return book;
    }
    for (const QString& line : outputLines(run.output)) {
        const QStringList fields = SplitTerseLine(line);
        // Lines without exactly two fields, or with an empty name, are skipped.
        if (fields.size() == 2 && !fields[0].isEmpty() && IsDialUpType(fields[1])) book.entries << fields[0];
    }
    return book;
}

ActiveDialUps NmcliDialUp::activeConnections() {
    const ProcessOutcome run = nmcli(
        {QStringLiteral("--terse"), QStringLiteral("--fields"), QStringLiteral("NAME,TYPE,STATE,ACTIVE-PATH"),
         QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("--active")},
        kQueryLimit);
    ActiveDialUps active;
    if (!run.succeeded()) {
        active.error = errorOf(run);
        return active;
    }
    for (const QString& line : outputLines(run.output)) {
        const QStringList fields = SplitTerseLine(line);
        // The activation path is the handle, so lines without one cannot be hung up and are
        // skipped; established is true only in the state "activated".
        if (fields.size() != 4 || !IsDialUpType(fields[1]) || fields[3].isEmpty()) continue;
        active.connections.append({fields[0], fields[3], fields[2] == QLatin1String("activated")});
    }
    return active;
}

DialResult NmcliDialUp::dial(const QString& entry, const StatusReport& status) {
    DialResult result;
    // A second dial is refused, with the outcome left at Failed.
    if (dialRun_.running()) {
        result.error = {kOtherDialError, QStringLiteral("Another dial is in progress.")};
        return result;
    }
    // Listed before dialling, so that takeDownWhatTheDialMade can tell the activations this dial
    // made from earlier ones.
    const ActiveDialUps before = activeConnections();
    if (status) status(QStringLiteral("Dialing %1...").arg(entry));
    // Set before the run, so that returnToIdle, called from a handler during the run's event loop,
    // knows what to take down.
    dialling_ = Dialling{entry, before, status};
    // With kDialWait at 60 s, the run is ended after 75 s if nmcli has not given up by itself.
    const ProcessOutcome run =
        dialRun_.run(program_,
                     {QStringLiteral("--wait"), QString::number(kDialWait.count()),
                      QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("id"), entry},
                     kDialWait + kQueryLimit, environment_);
    dialling_.reset();
    if (run.end == ProcessOutcome::End::Stopped) {
        // returnToIdle has taken down what the dial set up.
        if (status) status(QStringLiteral("Idle"));
        result.outcome = DialResult::Outcome::Abandoned;
        return result;
    }
    if (!run.succeeded()) {
        result.error = errorOf(run);
        // NetworkManager may still be setting up what nmcli gave up waiting for.
        takeDownWhatTheDialMade(entry, before);
        if (status) status(result.error.description);
        return result;
    }
    if (status) status(QStringLiteral("Connected"));
    result.outcome = DialResult::Outcome::Connected;
    return result;
}

void NmcliDialUp::takeDownWhatTheDialMade(const QString& entry, const ActiveDialUps& before) {
    // Hangs up each activation of the entry whose handle was absent before; errors from hangUp are
    // dropped.
    for (const DialUpConnection& now : activeConnections().connections)
        if (now.entry == entry && !before.find(now.handle)) hangUp(now.handle);
}

std::optional<DialError> NmcliDialUp::hangUp(const QString& handle) {
    // Selects the activation by its path, so only this one activation goes down; the run may last
    // 20 plus 15 seconds.
    const ProcessOutcome run =
        nmcli({QStringLiteral("--wait"), QString::number(kHangUpWait.count()), QStringLiteral("connection"),
               QStringLiteral("down"), QStringLiteral("apath"), handle},
              kHangUpWait + kQueryLimit);
    if (run.succeeded()) return std::nullopt;
    return errorOf(run);
}

void NmcliDialUp::returnToIdle() {
    // Acts only during a dial made through dial(); otherwise it does nothing.
    if (!dialRun_.running() || !dialling_) return;
    // stop only ends the nested wait; dial then sees Stopped and reports Abandoned, with dialling_
    // already cleared here.
    dialRun_.stop();
    // At once, not when the dial's wait unwinds: at the program's end that wait unwinds after the
    // event loop has stopped, when nmcli can no longer be asked, and NetworkManager would go on
    // bringing the connection up for nobody.
    const Dialling abandoned = *std::exchange(dialling_, std::nullopt);
    if (abandoned.status) abandoned.status(QStringLiteral("Hanging up..."));
    takeDownWhatTheDialMade(abandoned.entry, abandoned.before);
}

} // namespace cl
