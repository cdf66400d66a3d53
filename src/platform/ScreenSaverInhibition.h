#pragma once
// Keeping the desktop's screen saver off while the program shows something unattended. The desktop
// holds the request only as long as the program's session-bus connection lives, so it cannot outlast
// the program; the program also gives it back as soon as it no longer needs it.

#include <QString>

#include <memory>

namespace cl {

class ScreenSaverInhibition {
public:
    virtual ~ScreenSaverInhibition() = default;
    // Asks the desktop to keep its screen saver off until release(); nothing while one is held.
    virtual void inhibit(const QString& reason) = 0;
    // Gives the screen saver back; nothing when none is held.
    virtual void release() = 0;
    // A request is held or on its way.
    virtual bool held() const = 0;
};

// Through the desktop's "org.freedesktop.ScreenSaver" service on the session bus.
std::unique_ptr<ScreenSaverInhibition> CreateScreenSaverInhibition();

} // namespace cl
