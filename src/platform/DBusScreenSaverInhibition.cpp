/*
 * Asks the session bus's screen-saver service to inhibit, and gives the grant back with UnInhibit
 * and the cookie it returned, tracking the states Free, Asking and Held. inhibit sends its call
 * without waiting. takeAnswer receives the reply, stores the cookie and carries out a release that
 * was asked for while Asking. The destructor waits for any answer still pending, so that it can
 * give back a cookie it would otherwise never see.
 */
#include "platform/DBusScreenSaverInhibition.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace cl {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// A desktop service that does not answer must not hold anything up for long.
constexpr int kCallLimitMs = 5000;
// Limit of the blocking UnInhibit sent from the destructor.
constexpr int kReleaseAtEndLimitMs = 1000;

} // namespace

DBusScreenSaverInhibition::DBusScreenSaverInhibition(const QDBusConnection& bus, QString applicationName,
                                                     QObject* parent)
    : QObject(parent), bus_(bus), applicationName_(std::move(applicationName)) {
}

DBusScreenSaverInhibition::~DBusScreenSaverInhibition() {
    // Without the cookie of a pending Inhibit the grant could not be given back, so the answer is
    // awaited here.
    if (state_ == State::Asking && pending_) {
        pending_->waitForFinished();
        const QDBusPendingReply<quint32> reply = *pending_;
        if (!reply.isError()) {
            cookie_ = reply.value();
            state_ = State::Held;
        }
    }
    if (state_ == State::Held) sendUnInhibit(true);
}

void DBusScreenSaverInhibition::inhibit(const QString& reason) {
    // A new inhibit cancels a release that was waiting for an answer.
    releaseWhenAnswered_ = false;
    if (state_ != State::Free) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << applicationName_ << reason;
    state_ = State::Asking;
    pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallLimitMs), this);
    connect(pending_, &QDBusPendingCallWatcher::finished, this, &DBusScreenSaverInhibition::takeAnswer);
}

void DBusScreenSaverInhibition::takeAnswer(QDBusPendingCallWatcher* watcher) {
    // Answers from watchers that are no longer current are ignored.
    if (watcher != pending_) return;
    pending_ = nullptr;
    watcher->deleteLater();
    const QDBusPendingReply<quint32> reply = *watcher;
    if (reply.isError()) {
        state_ = State::Free;
        emit answered(false);
        return;
    }
    cookie_ = reply.value();
    state_ = State::Held;
    // A release asked for while Asking is sent now; answered(true) still follows, with held()
    // already false.
    if (std::exchange(releaseWhenAnswered_, false)) release();
    emit answered(true);
}

void DBusScreenSaverInhibition::release() {
    if (state_ == State::Asking) releaseWhenAnswered_ = true;
    if (state_ != State::Held) return;
    sendUnInhibit(false);
}

void DBusScreenSaverInhibition::sendUnInhibit(bool waitForAnswer) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie_;
    if (waitForAnswer)
        bus_.call(call, QDBus::Block, kReleaseAtEndLimitMs);
    else
        bus_.asyncCall(call, kCallLimitMs);
    // The state is Free again whatever the desktop answers; the reply to the asynchronous call is
    // never looked at.
    state_ = State::Free;
    cookie_ = 0;
}

std::unique_ptr<ScreenSaverInhibition> CreateScreenSaverInhibition() {
    return std::make_unique<DBusScreenSaverInhibition>(QDBusConnection::sessionBus(),
                                                       QStringLiteral("Cardlinker"));
}

} // namespace cl
