// The global Ctrl+D as a passive key grab on the X11 root window, over a display connection of
// its own so that Qt's connection is never touched. Only this file sees the X11 headers.
#include "platform/GlobalHotKey.h"

#include <QSocketNotifier>

#include <X11/keysym.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace cl {

namespace {

// Caps Lock and Num Lock must not matter, so the key is taken with each of their combinations.
constexpr unsigned kLockCombinations[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool grabRefused = false;

int noteRefusal(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) grabRefused = true;
    return 0;
}

class X11GlobalHotKey final : public GlobalHotKey {
public:
    X11GlobalHotKey(Display* display, KeyCode key, std::function<void()> pressed)
        : display_(display), key_(key), pressed_(std::move(pressed)),
          notifier_(ConnectionNumber(display), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
    }
    ~X11GlobalHotKey() override {
        for (const unsigned locks : kLockCombinations)
            XUngrabKey(display_, key_, ControlMask | locks, DefaultRootWindow(display_));
        XCloseDisplay(display_);
    }
    X11GlobalHotKey(const X11GlobalHotKey&) = delete;
    X11GlobalHotKey& operator=(const X11GlobalHotKey&) = delete;

private:
    void readEvents() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress && event.xkey.keycode == key_ && pressed_) pressed_();
        }
    }

    Display* display_;
    KeyCode key_;
    std::function<void()> pressed_;
    QSocketNotifier notifier_;
};

} // namespace

bool GlobalHotKeyPossible(const QString& qtPlatformName) {
    if (qtPlatformName != QLatin1String("xcb")) return false;
    const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
    return session.compare(QLatin1String("wayland"), Qt::CaseInsensitive) != 0 &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::unique_ptr<GlobalHotKey> GrabCtrlD(const std::string& display, std::function<void()> pressed) {
    Display* connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!connection) return nullptr;
    const KeyCode key = XKeysymToKeycode(connection, XK_d);
    if (key == 0) {
        XCloseDisplay(connection);
        return nullptr;
    }
    XSync(connection, False);
    grabRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    for (const unsigned locks : kLockCombinations)
        XGrabKey(connection, key, ControlMask | locks, DefaultRootWindow(connection), False, GrabModeAsync,
                 GrabModeAsync);
    XSync(connection, False);
    XSetErrorHandler(previous);
    auto grabbed = std::make_unique<X11GlobalHotKey>(connection, key, std::move(pressed));
    // Another program holds the key: ours would never come.
    if (grabRefused) return nullptr;
    return grabbed;
}

} // namespace cl
