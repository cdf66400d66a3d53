/*
 * Returns the existing help page, or first writes the built-in copy there; QSaveFile puts the file
 * in place only on commit, so a failed write leaves no partial page.
 */
#include "browser/window/HelpPage.h"

#include <QFile>
#include <QSaveFile>

namespace cl {

std::filesystem::path EnsureHelpPage(const std::filesystem::path& helpFolder) {
    const std::filesystem::path page = helpFolder / "index.htm";
    std::error_code error;
    if (std::filesystem::is_regular_file(page, error)) return page;
    std::filesystem::create_directories(helpFolder, error);
    QFile builtIn(QStringLiteral(":/browser/help/index.htm"));
    QSaveFile copy(QString::fromStdString(page.string()));
    if (!builtIn.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly)) return {};
    copy.write(builtIn.readAll());
    return copy.commit() ? page : std::filesystem::path();
}

} // namespace cl
