/*
 * Paints the shared message-dialog background inside area: a vertical gradient, a card emblem at a
 * fixed offset from the top-left corner, and a translucent rounded frame that grows with the area.
 * The painter's state is saved and restored around the drawing, so the pens, brushes and render
 * hint set here do not reach the caller.
 */
#include "DialogBackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace cl {

void paintDialogBackground(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, QColor(0xE8, 0xF0, 0xFA));
    sky.setColorAt(1.0, QColor(0xB9, 0xCC, 0xE6));
    painter.fillRect(area, sky);

    // A banner card with a chain link: the emblem of a graphic bookmark.
    const QRectF card(area.left() + 18, area.top() + 40, 66, 44);
    painter.setPen(QPen(QColor(0x2F, 0x4F, 0x7F), 2));
    painter.setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRoundedRect(card, 6, 6);
    QLinearGradient stripe(card.topLeft(), card.topRight());
    stripe.setColorAt(0.0, QColor(0xF2, 0x8C, 0x28));
    stripe.setColorAt(1.0, QColor(0xE0, 0x3C, 0x31));
    painter.setPen(Qt::NoPen);
    painter.setBrush(stripe);
    painter.drawRect(QRectF(card.left() + 6, card.top() + 8, card.width() - 12, 12));
    painter.setPen(QPen(QColor(0x2F, 0x4F, 0x7F), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(card.left() + 14, card.top() + 25, 20, 12));
    painter.drawEllipse(QRectF(card.left() + 30, card.top() + 25, 20, 12));

    // The frame around the text area.
    painter.setPen(QPen(QColor(0x7F, 0x9A, 0xC0), 1));
    painter.setBrush(QColor(255, 255, 255, 90));
    // The frame starts 94 pixels in, right of the card (18 + 66 = 84, plus a 10-pixel gap), and
    // leaves 10 pixels free on the right and at the bottom: the width loses 94 + 10 = 104.
    painter.drawRoundedRect(QRectF(area.left() + 94, area.top() + 38, area.width() - 104, area.height() - 48), 8, 8);
    painter.restore();
}

} // namespace cl
