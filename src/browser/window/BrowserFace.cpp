#include "browser/window/BrowserFace.h"

#include <QLinearGradient>
#include <QPainter>

namespace cl {

namespace {
constexpr int kLogoHeight = 53;
}

BrowserFace::BrowserFace(QWidget* parent) : QWidget(parent) {}

void BrowserFace::setLogoShown(bool shown) {
    logoShown_ = shown;
    update();
}

void BrowserFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(0, 0, 0, height());
    metal.setColorAt(0, QColor(0xD9, 0xDE, 0xE6));
    metal.setColorAt(1, QColor(0x9A, 0xA5, 0xB5));
    p.fillRect(rect(), metal);

    const int shift = logoShown_ ? 0 : -kLogoHeight;
    if (logoShown_) {
        QLinearGradient strip(0, 0, width(), 0);
        strip.setColorAt(0, QColor(0x1D, 0x3C, 0x6E));
        strip.setColorAt(1, QColor(0x4A, 0x7D, 0xC0));
        p.fillRect(QRect(0, 0, width(), kLogoHeight), strip);
        QFont title(QStringLiteral("Liberation Sans"));
        title.setPixelSize(28);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRect(16, 0, width() - 32, kLogoHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Cardlinker"));
    }
    // The banner place: 468 x 60, where the current cardlinker shows.
    const QRect banner(67, 97 + shift, 468, 60);
    p.setPen(QPen(QColor(0x44, 0x4C, 0x5A), 1));
    p.setBrush(QColor(0xF4, 0xF6, 0xF9));
    p.drawRect(banner.adjusted(-1, -1, 0, 0));
    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(12);
    p.setFont(caption);
    p.setPen(QColor(0x26, 0x2E, 0x3A));
    if (shown_.banner.isNull()) {
        p.setPen(QColor(0x66, 0x6E, 0x7A));
        p.drawText(banner, Qt::AlignCenter, QStringLiteral("No cardlinker selected"));
        return;
    }
    p.setClipRect(banner);
    p.drawImage(banner.left() + banner.width() / 2 - shown_.banner.width() / 2,
                banner.top() + banner.height() / 2 - shown_.banner.height() / 2, shown_.banner);
    p.setClipping(false);
    p.drawText(QRect(67, 74 + shift, 468, 18), Qt::AlignLeft | Qt::AlignVCenter, shown_.collection);
    QFont bold = caption;
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(67, 164 + shift, 468, 18), Qt::AlignLeft | Qt::AlignVCenter, shown_.siteName);
    p.setFont(caption);
    p.drawText(QRect(67, 184 + shift, 468, 18), Qt::AlignLeft | Qt::AlignVCenter, shown_.siteAddress);
}

void BrowserFace::showCardlinker(Shown shown) {
    shown_ = std::move(shown);
    update();
}

} // namespace cl
