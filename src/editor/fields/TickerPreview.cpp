/*
 * Draws a one-line ticker preview, yellow on black in bold Arial, that scrolls one pixel every 30
 * ms while its timer runs. step advances the offset, and paintEvent repeats the text across the
 * widget starting at minus the offset, so the run wraps around without a gap. A left click emits
 * the trimmed link address when there is one.
 */
#include "editor/fields/TickerPreview.h"

#include <QMouseEvent>
#include <QPainter>

namespace cl {

namespace {
constexpr int kStepMs = 30;
}

TickerPreview::TickerPreview(QWidget* parent) : QWidget(parent) {
    setFixedHeight(22);
    setMinimumWidth(200);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setBold(true);
    setFont(font);
    connect(&timer_, &QTimer::timeout, this, &TickerPreview::step);
}

void TickerPreview::setTickerText(const QString& text) {
    const QString shown = text + QStringLiteral("  ");
    // The comparison uses the padded text, so setting the same text again keeps the current scroll
    // position.
    if (shown == text_) return;
    text_ = shown;
    offset_ = 0;
    update();
}

void TickerPreview::setAnimated(bool on) {
    if (on == timer_.isActive()) return;
    if (on) {
        timer_.start(kStepMs);
    } else {
        timer_.stop();
        offset_ = 0;
    }
    update();
}

void TickerPreview::step() {
    const int width = fontMetrics().horizontalAdvance(text_);
    if (width <= 0) return;
    // With a text 120 pixels wide the offset counts 0 to 119 and then restarts at 0, matching the
    // spacing of the repeated copies.
    offset_ = (offset_ + 1) % width;
    update();
}

void TickerPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QColor(255, 200, 0));
    const int width = fontMetrics().horizontalAdvance(text_);
    const int baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
    if (!animated() || width <= 0) {
        painter.drawText(4, baseline, text_);
        return;
    }
    for (int x = -offset_; x < this->width(); x += width)
        painter.drawText(x, baseline, text_);
}

void TickerPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !address_.trimmed().isEmpty()) emit clicked(address_.trimmed());
}

} // namespace cl
