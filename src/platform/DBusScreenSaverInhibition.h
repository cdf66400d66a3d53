#pragma once
// Screen-saver inhibition through the "org.freedesktop.ScreenSaver" D-Bus service (Inhibit and
// UnInhibit with the cookie it gave). Calls do not wait: the answer to Inhibit arrives later, and a
// release asked for meanwhile is carried out when it does.

#include "platform/ScreenSaverInhibition.h"

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;

namespace cl {

class DBusScreenSaverInhibition final : public QObject, public ScreenSaverInhibition {
    Q_OBJECT
public:
    DBusScreenSaverInhibition(const QDBusConnection& bus, QString applicationName, QObject* parent = nullptr);
    // Gives back what is held, waiting briefly for the desktop's answer.
    ~DBusScreenSaverInhibition() override;

    void inhibit(const QString& reason) override;
    void release() override;
    bool held() const override { return state_ != State::Free; }

signals:
    // The desktop answered an Inhibit; false when it refused or there is no such service.
    void answered(bool granted);

private:
    enum class State { Free, Asking, Held };

    void takeAnswer(QDBusPendingCallWatcher* watcher);
    void sendUnInhibit(bool waitForAnswer);

    QDBusConnection bus_;
    QString applicationName_;
    State state_ = State::Free;
    quint32 cookie_ = 0;
    bool releaseWhenAnswered_ = false;
    QDBusPendingCallWatcher* pending_ = nullptr;
};

} // namespace cl
