#pragma once
// The program's screen saver, as far as the player cares: it started, it ended. The remote control
// starts the saver and the browser window notices its end when the pointer moves; they emit these.

#include <QObject>

namespace cl {

class ScreenSaverEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void saverStarted();
    void saverEnded();
};

} // namespace cl
