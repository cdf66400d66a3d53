#include "BrowserProgram.h"

#include <QDir>
#include <QFileInfo>

namespace cl {

namespace {

struct KnownBrowser {
    const char* program;
    const char* displayName;
};

// Distributions name the same browsers differently; each family in its usual spellings.
constexpr KnownBrowser kKnownBrowsers[] = {
    {"chromium", "Chromium"},
    {"chromium-browser", "Chromium"},
    {"google-chrome", "Google Chrome"},
    {"google-chrome-stable", "Google Chrome"},
    {"microsoft-edge", "Microsoft Edge"},
    {"microsoft-edge-stable", "Microsoft Edge"},
    {"brave-browser", "Brave"},
    {"brave-browser-stable", "Brave"},
};

bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

std::optional<QString> findOnPath(const QString& name, const QString& searchPath) {
    for (const QString& folder : searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = QDir(folder).filePath(name);
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<BrowserProgram> programAt(const QString& path) {
    if (!isExecutableFile(path)) return std::nullopt;
    return BrowserProgram{QFileInfo(path).absoluteFilePath(), BrowserDisplayName(path)};
}

} // namespace

const QStringList& BrowserSearchOrder() {
    static const QStringList order = [] {
        QStringList names;
        for (const KnownBrowser& browser : kKnownBrowsers)
            names << QString::fromLatin1(browser.program);
        return names;
    }();
    return order;
}

std::optional<BrowserProgram> FindBrowserProgram(const QString& choice, const QString& searchPath) {
    const QString chosen = choice.trimmed();
    if (chosen.contains(QLatin1Char('/'))) return programAt(chosen);
    const QStringList candidates = chosen.isEmpty() ? BrowserSearchOrder() : QStringList{chosen};
    for (const QString& name : candidates)
        if (const auto path = findOnPath(name, searchPath)) return programAt(*path);
    return std::nullopt;
}

QString BrowserDisplayName(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    for (const KnownBrowser& browser : kKnownBrowsers)
        if (name == QLatin1String(browser.program)) return QString::fromLatin1(browser.displayName);
    return name;
}

QStringList BrowserArguments(const BrowserStartOptions& options) {
    QStringList arguments{
        QStringLiteral("--user-data-dir=") + QString::fromStdString(options.profileFolder.string()),
        // Port 0: the browser takes a free loopback port and writes it to "DevToolsActivePort".
        QStringLiteral("--remote-debugging-port=0"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-quic"),
        QStringLiteral("--disable-domain-reliability"),
        QStringLiteral("--disable-breakpad"),
        QStringLiteral("--metrics-recording-only"),
        QStringLiteral("--no-pings"),
        QStringLiteral("--hide-crash-restore-bubble"),
    };
    // The user signs in to sites in the windows we open: their passwords and cookies are kept with
    // the desktop's keyring like in any browser. Only a browser nobody sees does without it, so
    // that no keyring question waits on a screen nobody looks at.
    if (options.headless)
        arguments << QStringLiteral("--headless=new") << QStringLiteral("--password-store=basic");
    // The browser refuses to run as root inside its sandbox.
    if (options.runningAsRoot) arguments << QStringLiteral("--no-sandbox");
    arguments << QStringLiteral("about:blank");
    return arguments;
}

} // namespace cl
