/*
 * Draws each player button picture at run time into a transparent 16×16 pixmap with one dark
 * antialiased brush and no pen, then wraps it in a QIcon. Play and Next share one right-pointing
 * triangle spanning rows 2 to 14, with its tip at row 8.
 */
#include "PlayerIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace cl {

QIcon playerIcon(PlayerIcon kind) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 52));
    const auto triangle = [&p](double left, double right) {
        QPainterPath path;
        path.moveTo(left, 2);
        path.lineTo(right, 8);
        path.lineTo(left, 14);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (kind) {
    case PlayerIcon::Play:
        triangle(4, 13);
        break;
    case PlayerIcon::Pause:
        p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
        p.drawRect(QRectF(9, 2.5, 3.5, 11));
        break;
    case PlayerIcon::Stop:
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    case PlayerIcon::Next:
        triangle(2.5, 10.5);
        // Next puts a bar just right of its narrower triangle, whose tip ends at 10.5.
        p.drawRect(QRectF(11, 2.5, 2.5, 11));
        break;
    }
    return QIcon(pixmap);
}

} // namespace cl
