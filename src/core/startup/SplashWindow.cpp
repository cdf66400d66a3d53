/*
 * Draws the start-up splash and the optional greeting window. TSplashForm places a version label
 * and two progress bars at fixed pixel spots inside its 528 by 204 client area and paints a
 * gradient, a fan of three cards and the title behind them. The channel bar is built but hidden,
 * so only the menu bar shows progress. fitVersionLine trims the version text to the label's width,
 * and splashPosition picks the splash's top-left corner. GreetingWindow paints a given picture at
 * its own size, centred on the primary screen.
 */
#include "SplashWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace cl {

QString fitVersionLine(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    // A text that already fits comes back without the "..." ending.
    if (metrics.horizontalAdvance(text) <= width) return text;
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width) cut.chop(1);
    return cut + QStringLiteral("...");
}

// For a hidden start the splash is centred in `screen`, its offset included: a screen of (0, 0,
// 1920, 1080) and a 528 by 204 splash give (696, 438).
QPoint splashPosition(bool startHidden, QPoint browserPosition, QSize splash, QRect screen) {
    if (startHidden)
        return {screen.left() + screen.width() / 2 - splash.width() / 2,
                screen.top() + screen.height() / 2 - splash.height() / 2};
    // Otherwise the splash's centre lies 301 px right of and 146 px below `browserPosition`: (100,
    // 100) with a 528 by 204 splash gives (137, 144).
    return {browserPosition.x() - splash.width() / 2 + 301, browserPosition.y() - splash.height() / 2 + 146};
}

TSplashForm::TSplashForm(const QString& versionLine, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(kClientSize);
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPointSize(8);
    version_ = new QLabel(this);
    version_->setFont(arial);
    version_->setAlignment(Qt::AlignHCenter);
    version_->setGeometry(20, 150, kClientSize.width() - 40, 16);
    // The label is 488 px wide (528 minus two 20 px margins), and the same width goes to
    // fitVersionLine, so the trimmed text fits the label.
    version_->setText(fitVersionLine(versionLine, arial, kClientSize.width() - 40));
    channels_ = new QProgressBar(this);
    channels_->setGeometry(40, 172, kClientSize.width() - 80, 10);
    channels_->setRange(0, 100);
    channels_->setTextVisible(false);
    channels_->hide(); // channels are not offered
    menus_ = new QProgressBar(this);
    menus_->setGeometry(40, 184, kClientSize.width() - 80, 10);
    menus_->setRange(0, 100);
    menus_->setTextVisible(false);
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1D, 0x3C, 0x6E));
    sky.setColorAt(1, QColor(0x4A, 0x7D, 0xC0));
    p.fillRect(rect(), sky);
    // A fan of banner cards.
    for (int i = 0; i < 3; ++i) {
        p.save();
        // The card rectangle is centred on the origin, so each card turns about (110, 80) by -14,
        // 0 and 14 degrees, with hues 20, 90 and 160.
        p.translate(110, 80);
        p.rotate(-14 + i * 14);
        p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        p.setBrush(QColor::fromHsv(20 + i * 70, 170, 240));
        p.drawRoundedRect(QRectF(-60, -22, 120, 44), 6, 6);
        p.restore();
    }
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(42);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(200, 40, 310, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cardlinker"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(0xDD, 0xE6, 0xF5));
    p.drawText(QRect(202, 96, 310, 24), Qt::AlignLeft, QStringLiteral("Your web, one banner at a time"));
}

GreetingWindow::GreetingWindow(const QImage& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(picture) {
    setFixedSize(picture_.size());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a 1024 by 768 area is assumed.
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Only the screen's size is used, not its left and top, so the window is centred as if the
    // screen started at (0, 0).
    move(s.width() / 2 - width() / 2, s.height() / 2 - height() / 2);
}

void GreetingWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

} // namespace cl
