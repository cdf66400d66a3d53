#include "Launcher.h"

#include "browser/launch/MailLink.h"
#include "browser/webbrowser/BrowserAddress.h"
#include "core/Settings.h"
#include "core/dialogs/InfoDialog.h"
#include "core/sounds/InterfaceSounds.h"

#include <QDesktopServices>
#include <QTimer>

namespace cl {

Launcher::Launcher(WebBrowser& browser, Settings& settings, BrowserWindowControl& control, QObject* parent)
    : QObject(parent), browser_(browser), settings_(settings), control_(control) {
    hooks.openOnDesktop = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    hooks.playSound = [](const QString& name) { PlayInterfaceSound(name); };
    hooks.tell = [](const QString& message) { ShowInfoDialog(message, QStringLiteral("OK")); };
}

void Launcher::LaunchAddress(const QString& address, long long refreshSeconds) {
    const QString text = address.trimmed();
    if (text.isEmpty()) return;
    if (LaunchesAsMail(text)) {
        LaunchMail(text);
        return;
    }
    lastAddress_ = text;
    hooks.playSound(QStringLiteral("sound1"));
    // After a dial the launch goes ahead without a second look: a connection that the dial reported
    // but the check does not see yet must not bring the question back.
    if (hooks.mustDialFor && hooks.launchOffline && hooks.mustDialFor(text) && !hooks.launchOffline(text)) return;
    // The browser may need seconds to start: the caller (a click, a menu) returns first.
    enqueue([this, text, refreshSeconds] { openInBrowser(text, refreshSeconds); });
}

void Launcher::LaunchMail(const QString& address, const CardlinkerRecord& record) {
    hooks.playSound(QStringLiteral("sound2"));
    const QUrl link(MailLink(address.trimmed(), record), QUrl::TolerantMode);
    if (!link.isValid() || link.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 ||
        !hooks.openOnDesktop(link))
        emit failed(address);
}

void Launcher::LaunchCurrent(const std::filesystem::path& file, const CardlinkerRecord& record) {
    if (record.kind == "1") {
        const QString mail = QString::fromStdString(record.emailAddress).trimmed();
        if (!IsValidMailAddress(mail)) {
            hooks.tell(QString::fromLatin1(kNoValidMailAddress));
            return;
        }
        LaunchMail(mail, record);
    } else if (record.kind == "2") {
        if (hooks.playAlbum) hooks.playAlbum(file);
    } else {
        LaunchAddress(QString::fromStdString(record.siteAddress), record.refreshSeconds);
    }
}

void Launcher::ShowLocalPage(const std::filesystem::path& page) {
    const QString address = QUrl::fromLocalFile(QString::fromStdString(page.string())).toString();
    enqueue([this, address] { openInBrowser(address, 0); });
}

void Launcher::enqueue(std::function<void()> job) {
    queue_.push_back(std::move(job));
    QTimer::singleShot(0, this, &Launcher::runQueue);
}

void Launcher::runQueue() {
    if (busy_) return; // the running launch takes the queued ones after it
    busy_ = true;
    while (!queue_.empty()) {
        const auto job = std::move(queue_.front());
        queue_.pop_front();
        job();
    }
    busy_ = false;
}

std::optional<QString> Launcher::windowFor(bool newWindow) {
    if (newWindow) {
        const auto window = browser_.CreateBrowserWindow();
        if (window) control_.noteLaunched(*window);
        return window;
    }
    return browser_.AttachRunningBrowser();
}

// Without a browser program that can be driven the address still opens, in the desktop's browser.
void Launcher::openInBrowser(const QString& address, long long refreshSeconds) {
    const auto target = BrowserAddress(address);
    if (!target) {
        emit failed(address);
        return;
    }
    const auto window = windowFor(settings_.NewBrowserWindow == kYes);
    if (!window) {
        // A browser that is there but did not answer now ends this launch; the next one tries again.
        if (browser_.BrowserProgramPath().isEmpty() && hooks.openOnDesktop(QUrl(*target, QUrl::StrictMode)))
            emit opened(address, {});
        else
            emit failed(address);
        return;
    }
    if (!browser_.Navigate(*window, *target)) {
        // A new window left blank would stay behind as if it showed something.
        control_.dropLaunched(*window);
        emit failed(address);
        return;
    }
    browser_.BringToFront(*window);
    if (refreshSeconds > 0) control_.StartRefresh(static_cast<int>(std::min(refreshSeconds, 2'000'000LL)) * 1000, *window);
    emit opened(address, *window);
}

} // namespace cl
