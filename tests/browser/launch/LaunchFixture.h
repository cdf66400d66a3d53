#pragma once
// A launcher over a real headless browser of the program's kind on a temporary profile, with
// pages served on 127.0.0.1. The desktop's handlers are replaced by a list of what they were given.

#include "BrowserUnderTest.h"
#include "LocalHttpServer.h"

#include "browser/launch/Launcher.h"
#include "browser/launch/WindowControl.h"
#include "core/Settings.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace cl::test {

struct LaunchRig {
    explicit LaunchRig(WebBrowser& browser) : control(browser), launcher(browser, settings, control) {
        launcher.hooks.openOnDesktop = [this](const QUrl& url) {
            desktopOpened.append(url.toString());
            return true;
        };
        launcher.hooks.playSound = [](const QString&) {};
        launcher.hooks.tell = [this](const QString& message) { told.append(message); };
        control.hubVisible = [this] { return hubVisible; };
        QObject::connect(&launcher, &Launcher::opened, [this](const QString&, const QString& window) {
            openedWindows.append(window);
        });
    }

    // Waits until the last launch has reached the browser; the window it opened.
    QString waitForLaunch() {
        const qsizetype before = openedWindows.size();
        EXPECT_TRUE(WaitUntil([&] { return launcher.pendingLaunches() == 0; }, kBrowserLimitMs));
        return openedWindows.size() > before || !openedWindows.isEmpty() ? openedWindows.last() : QString();
    }

    Settings settings;
    bool hubVisible = true;
    BrowserWindowControl control;
    Launcher launcher;
    QStringList desktopOpened;
    QStringList told;
    QStringList openedWindows;
};

} // namespace cl::test
