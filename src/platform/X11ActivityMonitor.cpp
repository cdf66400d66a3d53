// The X11 screen-saver extension's idle time. Only this file sees the X11 headers.
#include "platform/ActivityMonitor.h"

#include <X11/extensions/scrnsaver.h>
#include <X11/Xlib.h>

namespace cl {

namespace {

// Owns an X display connection and one XScreenSaverInfo, both freed in the destructor; copying is
// deleted so that each is freed only once.
class X11ActivityMonitor final : public ActivityMonitor {
public:
    explicit X11ActivityMonitor(Display* display) : display_(display), info_(XScreenSaverAllocInfo()) {}
    ~X11ActivityMonitor() override {
        if (info_) XFree(info_);
        XCloseDisplay(display_);
    }
    X11ActivityMonitor(const X11ActivityMonitor&) = delete;
    X11ActivityMonitor& operator=(const X11ActivityMonitor&) = delete;

    std::optional<std::chrono::milliseconds> idleTime() override {
        // With no info structure or a failed query there is no reading; the idle field is in
        // milliseconds.
        if (!info_ || !XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info_))
            return std::nullopt;
        return std::chrono::milliseconds(info_->idle);
    }

private:
    Display* display_;
    XScreenSaverInfo* info_;
};

} // namespace

std::unique_ptr<ActivityMonitor> OpenX11ActivityMonitor(const std::string& display) {
    // An empty name passes null, so Xlib uses $DISPLAY.
    Display* connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!connection) return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    // Without the screen-saver extension the connection is closed again and there is no monitor.
    if (!XScreenSaverQueryExtension(connection, &eventBase, &errorBase)) {
        XCloseDisplay(connection);
        return nullptr;
    }
    return std::make_unique<X11ActivityMonitor>(connection);
}

} // namespace cl
