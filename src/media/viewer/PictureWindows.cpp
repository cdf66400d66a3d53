#include "PictureWindows.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace cl {

PictureWindows::~PictureWindows() {
    CloseAll();
}

bool PictureWindows::Show(const QString& name, const QByteArray& bytes) {
    // Opened from a modal window (the info window), a picture window belongs to it: otherwise the
    // modal window would block its menus and keys. It closes with its owner.
    QWidget* owner = QApplication::activeModalWidget();
    auto* window = new PictureWindow(name, bytes, owner);
    if (!window->valid()) {
        delete window;
        return false;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    window->move(
        cascade_.place(window->frameGeometry().size(), screen ? screen->geometry() : QRect(0, 0, 1024, 768)));
    window->closeAll = [this] { CloseAll(); };
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        connect(dialog, &QDialog::finished, window, &QWidget::close);
    connect(window, &PictureWindow::closed, this, [this, window] {
        cascade_.windowClosed();
        windows_.removeAll(window);
        if (focusPanel) focusPanel();
    });
    windows_.append(window);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void PictureWindows::CloseAll() {
    for (const auto& window : QList<QPointer<PictureWindow>>(windows_))
        if (window) window->close();
}

QList<PictureWindow*> PictureWindows::windows() const {
    QList<PictureWindow*> out;
    for (const auto& window : windows_)
        if (window) out << window.data();
    return out;
}

} // namespace cl
