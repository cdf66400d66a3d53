/*
 * Paints a 16-segment meter from the bottom up and emits clicked() on a left press; setLevel
 * clamps to 0..100 and repaints only when the value changes.
 */
#include "LevelMeterBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cl {

namespace {
constexpr int kSegments = 16;
constexpr int kGap = 1;
} // namespace

LevelMeterBar::LevelMeterBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(6, 20);
    setCursor(Qt::PointingHandCursor);
}

void LevelMeterBar::setLevel(int level) {
    level = std::clamp(level, 0, 100);
    if (level == level_) return;
    level_ = level;
    update();
}

void LevelMeterBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(12, 12, 12));
    // Rounds up, so any level above zero lights a segment: 1 gives (16 + 99) / 100 = 1, 50 gives
    // 8, 100 gives 16.
    const int lit = (level_ * kSegments + 99) / 100;
    const double step = static_cast<double>(height() - 2) / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        // The top two segments are red, the three below them yellow, the rest green.
        const QColor on = i >= kSegments - 2   ? QColor(235, 40, 30)
                          : i >= kSegments - 5 ? QColor(240, 210, 40)
                                               : QColor(60, 220, 70);
        const int bottom = height() - 1 - static_cast<int>(i * step);
        const int top = height() - 1 - static_cast<int>((i + 1) * step) + kGap;
        const QRect segment(1, top, width() - 2, std::max(1, bottom - top));
        p.fillRect(segment, i < lit ? on : on.darker(420));
    }
}

void LevelMeterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
}

} // namespace cl
