/*
 * Puts a picture on the desktop clipboard, and does nothing when the running application is not a
 * QGuiApplication.
 */
#include "collections/store/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace cl {

void SystemClipboard::setPicture(const QImage& picture) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
    QGuiApplication::clipboard()->setImage(picture);
}

} // namespace cl
