// cl_make_icon OUTDIR: draws the program's icon and writes it into OUTDIR in the layout of the
// hicolor icon theme (OUTDIR/16x16/apps/cardlinker.png ... OUTDIR/256x256/apps/cardlinker.png).
// The picture is ours: a banner card with a chain link, drawn as shapes so every size is sharp.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Draws on a 256-unit square; the painter is scaled to the size wanted.
void drawIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, QColor(24, 92, 132));
    sky.setColorAt(1, QColor(10, 40, 70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The banner: a white card with coloured bands, like a web site's banner.
    const QRectF card(30, 62, 196, 82);
    painter.setBrush(QColor(250, 250, 245));
    painter.drawRoundedRect(card, 12, 12);
    const QColor bands[] = {QColor(232, 84, 60), QColor(246, 182, 48), QColor(64, 168, 110)};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(bands[i]);
        painter.drawRoundedRect(QRectF(card.left() + 16 + i * 60, card.top() + 18, 48, 46), 8, 8);
    }

    // The link: two rounded loops holding each other, below the card.
    QPen chain(QColor(250, 206, 72), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(chain);
    painter.drawRoundedRect(QRectF(58, 160, 86, 48), 24, 24);
    painter.drawRoundedRect(QRectF(112, 160, 86, 48), 24, 24);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: cl_make_icon OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder)) return 1;
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.scale(size / 256.0, size / 256.0);
        drawIcon(painter);
        painter.end();
        if (!icon.save(out.filePath(folder + QStringLiteral("/cardlinker.png")), "PNG")) return 1;
    }
    return 0;
}
