#pragma once
// A key that reaches the program wherever the keyboard focus is. Only an X11 desktop lets a
// program take a key for itself; on Wayland (where an X server, if any, sees only the keys typed
// into X programs), without a display, or on the offscreen platform there is none.

#include <QString>

#include <functional>
#include <memory>

namespace cl {

class GlobalHotKey {
public:
    virtual ~GlobalHotKey() = default;
};

inline const QString kHotKeyUnavailable = QStringLiteral(
    "Not available on this desktop: only an X11 desktop lets a program have a key of its own.");

// Whether this session can have a global key: Qt runs on X11 ("xcb") in an X11 session.
bool GlobalHotKeyPossible(const QString& qtPlatformName);

// Ctrl+D (with or without Caps Lock and Num Lock) taken on the X11 desktop `display` ("" for
// $DISPLAY); `pressed` runs on the event loop at each press. Null when the key cannot be taken
// (no display, or another program holds it). The key is given back with the object.
std::unique_ptr<GlobalHotKey> GrabCtrlD(const std::string& display, std::function<void()> pressed);

} // namespace cl
