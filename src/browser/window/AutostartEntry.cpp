/*
 * Writes and removes the desktop entry that starts the program at login, with the program and its
 * folder as quoted Exec arguments. DesktopExecArgument does the quoting, and install writes
 * nothing unless both arguments can be carried; installed and remove only look at whether the file
 * is there.
 */
#include "browser/window/AutostartEntry.h"

#include <QDir>
#include <QSaveFile>

namespace cl {

std::optional<QString> DesktopExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        // A control character makes the whole argument unusable, so nothing is returned rather
        // than a partly quoted text.
        if (c.category() == QChar::Other_Control) return std::nullopt;
        // Inside quotes these four are escaped with a backslash; the file's own string escaping then
        // doubles every backslash. A "%" would be a field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        // Example: a$b%c becomes "a\\$b%%c" with the surrounding quotes; other characters, spaces
        // too, pass unchanged inside the quotes.
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

AutostartEntry::AutostartEntry(std::filesystem::path autostartFolder) : folder_(std::move(autostartFolder)) {
}

std::filesystem::path AutostartEntry::defaultFolder() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, so only an absolute one is used.
    const QString base =
        config.startsWith(QLatin1Char('/')) ? config : QDir::homePath() + QStringLiteral("/.config");
    return std::filesystem::path(base.toStdString()) / "autostart";
}

bool AutostartEntry::installed() const {
    std::error_code error;
    return std::filesystem::is_regular_file(file(), error);
}

bool AutostartEntry::install(const QString& program, const std::filesystem::path& programFolder) {
    const auto exec = DesktopExecArgument(program);
    const auto home = DesktopExecArgument(QString::fromStdString(programFolder.string()));
    if (!exec || !home) return false;
    std::error_code error;
    // A failure here is not returned; it shows up as the open below failing.
    std::filesystem::create_directories(folder_, error);
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a write that
    // fails leaves an earlier entry as it was.
    QSaveFile entry(QString::fromStdString(file().string()));
    if (!entry.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Cardlinker\n"
                                        "Comment=Graphic bookmarks\n"
                                        "Exec=%1 --home %2\n"
                                        "Icon=cardlinker\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(*exec, *home);
    entry.write(text.toUtf8());
    return entry.commit();
}

bool AutostartEntry::remove() {
    std::error_code error;
    std::filesystem::remove(file(), error);
    // Success is judged by the file being gone, so an entry that was never there also gives true.
    return !installed();
}

} // namespace cl
