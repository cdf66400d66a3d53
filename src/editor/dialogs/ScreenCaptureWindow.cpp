/*
 * Lets the user cut a rectangle out of a still picture of the desktop and puts it on the
 * clipboard. CaptureScreenToClipboard grabs the picture, shows it in a frameless full-screen
 * window and runs a local event loop until the window's finished signal. Mouse press, move and
 * release track the selection through DraggedRectangle and repaint a dashed outline. A release on
 * a rectangle of at least 2x2 copies that part and finishes with true, and Escape finishes with
 * false. finished_ lets closeEvent report false only when no finish came first, so the signal is
 * sent once.
 */
#include "editor/dialogs/ScreenCaptureWindow.h"

#include "collections/store/UserDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace cl {

// Corners are put in order first, so a drag in any direction works: from (50,40) to (10,20) gives
// a 41x21 rectangle at (10,20).
QRect DraggedRectangle(QPoint from, QPoint to, const QRect& bounds) {
    const QPoint topLeft(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    const QPoint bottomRight(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    return QRect(topLeft, bottomRight).intersected(bounds);
}

ScreenCaptureWindow::ScreenCaptureWindow(const QImage& screen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), screen_(screen) {
    setWindowTitle(QStringLiteral("Screen Capture"));
    // Not deleted on close: the window lives on the stack in CaptureScreenToClipboard, which reads
    // captured() after the loop ends.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setCursor(Qt::CrossCursor);
    resize(screen.size());
}

void ScreenCaptureWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
    if (!dragging_ || selection_.isEmpty()) return;
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The -1 shrink keeps the one-pixel outline inside the selection.
    painter.drawRect(selection_.adjusted(0, 0, -1, -1));
}

void ScreenCaptureWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    anchor_ = event->position().toPoint();
    selection_ = DraggedRectangle(anchor_, anchor_, screen_.rect());
    update();
}

void ScreenCaptureWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    selection_ = DraggedRectangle(anchor_, event->position().toPoint(), screen_.rect());
    update();
}

void ScreenCaptureWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    selection_ = DraggedRectangle(anchor_, event->position().toPoint(), screen_.rect());
    // A click gives a 1x1 rectangle; dragging_ is already false, so a new drag can start.
    if (selection_.width() < 2 || selection_.height() < 2) return; // a click is no rectangle
    captured_ = screen_.copy(selection_);
    finish(true);
}

void ScreenCaptureWindow::keyPressEvent(QKeyEvent* event) {
    // Keys other than Escape go to the base class.
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    finish(false);
}

// However the window goes, whoever waits for it hears of it once.
void ScreenCaptureWindow::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        finished_ = true;
        emit finished(false);
    }
    QWidget::closeEvent(event);
}

void ScreenCaptureWindow::finish(bool captured) {
    // Set before close() so closeEvent does not send a second, false signal.
    finished_ = true;
    emit finished(captured);
    close();
}

QImage GrabDesktop() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // A null image is returned here, and the caller reports it.
    if (!screen) return {};
    return screen->grabWindow(0).toImage();
}

bool CaptureScreenToClipboard(UserDialogs& dialogs, const std::function<QImage()>& grab) {
    const QImage desktop = grab();
    if (desktop.isNull() || desktop.size().isEmpty()) {
        dialogs.inform(QStringLiteral(
            "The desktop gives no picture of the screen, so a screen capture is not possible here."));
        return false;
    }
    ScreenCaptureWindow window(desktop);
    QEventLoop loop;
    bool captured = false;
    // The loop only ends when finished arrives, which finish or closeEvent sends.
    QObject::connect(&window, &ScreenCaptureWindow::finished, &loop, [&](bool done) {
        captured = done;
        loop.quit();
    });
    window.setWindowModality(Qt::ApplicationModal);
    window.showFullScreen();
    loop.exec();
    // The window has closed but still exists, so its captured part can still be read.
    if (captured) QApplication::clipboard()->setImage(window.captured());
    return captured;
}

} // namespace cl
