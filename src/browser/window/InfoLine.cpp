/*
 * Draws the status text into a picture and keeps text and picture together, announcing each change
 * through changed(). show restarts the hint timer, and its timeout clears the line through set.
 */
#include "browser/window/InfoLine.h"

#include <QPainter>

namespace cl {

QImage RenderInfoLine(const QString& text) {
    QImage large(700, 60, QImage::Format_RGB32);
    large.fill(Qt::white);
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(QFont(QStringLiteral("Arial"), 16));
        p.setPen(Qt::black);
        p.drawText(QRect(20, 15, 680, 45), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    // Halving both sides of the 700 x 60 drawing with smooth filtering gives the 350 x 30 line.
    return large.scaled(350, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

InfoLine::InfoLine(QObject* parent) : QObject(parent), picture_(RenderInfoLine({})) {
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(kClearAfterMs);
    // Calls set, not show, so clearing the line does not start the timer again.
    connect(&hintTimer_, &QTimer::timeout, this, [this] { set({}); });
}

void InfoLine::show(const QString& text) {
    if (text == text_) return;
    set(text);
    hintTimer_.start();
}

void InfoLine::set(const QString& text) {
    text_ = text;
    picture_ = RenderInfoLine(text);
    emit changed();
}

} // namespace cl
