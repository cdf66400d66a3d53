/*
 * Starts a link check from the command. When a collection inside the collections root is current,
 * it first asks whether to cover only that collection. One results window is reused across runs,
 * and a second call while a check runs only brings that window to the front.
 */
#include "linkcheck/window/LinkCheckCommand.h"

#include <QDir>

namespace cl {

namespace {

const QString kThisCollection = QStringLiteral("Collection");
const QString kAllCollections = QStringLiteral("All");

std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(QDir::cleanPath(folder).toLocal8Bit().toStdString());
}

// The trailing slashes keep a sibling with a longer name out: "/lib/ab" is not inside "/lib/a".
// The folder must also exist.
bool isInside(const QString& folder, const QString& root) {
    const QString clean = QDir::cleanPath(folder) + QLatin1Char('/');
    return clean.startsWith(QDir::cleanPath(root) + QLatin1Char('/')) && QDir(folder).exists();
}

} // namespace

// The window is deleted here whether or not it has a parent. The QPointer is null if the window
// was already destroyed.
LinkCheckCommand::~LinkCheckCommand() {
    delete window_.data();
}

void LinkCheckCommand::run() {
    if (window_ && window_->running()) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    QString folder = context_.collectionsRoot;
    QString scope = QStringLiteral("all collections");
    const QString current = context_.currentCollection ? context_.currentCollection() : QString();
    // The root itself is not offered as a collection, because checking it is the same as checking
    // all collections.
    if (!current.isEmpty() && isInside(current, context_.collectionsRoot) &&
        QDir::cleanPath(current) != QDir::cleanPath(context_.collectionsRoot)) {
        const QString name = QDir(current).dirName();
        const QString choice = dialogs_.ask(
            QStringLiteral("Check the links of the collection \"%1\" or of all collections?").arg(name),
            {kThisCollection, kAllCollections}, Alignment::Center);
        if (choice == kThisCollection) {
            folder = current;
            scope = QStringLiteral("\"%1\"").arg(name);
        } else if (choice != kAllCollections) {
            return;
        }
    }
    // The window is built once and kept, so a later run clears and refills the same table.
    if (!window_) {
        window_ = new LinkCheckWindow(context_.services, dialogs_, context_.options, context_.parent);
        window_->setWindowFlag(Qt::Window);
    }
    window_->show();
    window_->raise();
    window_->check(pathOf(folder), scope);
}

} // namespace cl
