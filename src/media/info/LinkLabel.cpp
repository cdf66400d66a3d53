/*
 * Makes a plain-text label act as a link: entering highlights it in blue with a hand cursor,
 * leaving restores the application's text colour and arrow cursor, a left release inside the label
 * emits clicked(), and the context menu copies the label's current text.
 */
#include "LinkLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace cl {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void LinkLabel::setHighlighted(bool on) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText,
               on ? QColor(Qt::blue) : QApplication::palette(this).color(QPalette::WindowText));
    setPalette(p);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    setHighlighted(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    setHighlighted(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Testing the release point against rect() lets the user cancel a click by dragging off the
    // label before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"), this, [this] { QApplication::clipboard()->setText(text()); });
    menu.exec(event->globalPos());
}

} // namespace cl
