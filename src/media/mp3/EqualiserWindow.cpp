/*
 * Builds the frameless tool window: eight vertical sliders placed by the constants below over a
 * background drawn in paintEvent. Moving a slider goes through Equaliser::setBand, which stores
 * and applies the value, and shows the returned dB text until a single-shot timer clears it.
 * open() loads the saved values without triggering those writes; dragging the background moves the
 * window, and closing stores its position.
 */
#include "EqualiserWindow.h"

#include "core/Settings.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace cl {

namespace {
constexpr int kSliderLeft = 12;
constexpr int kSliderPitch = 25;
constexpr int kSliderTop = 4;
// Slider i sits at x = 12 + 25i, so the last ends at 12 + 175 + 10 = 197, inside the 212-pixel
// width.
constexpr QSize kSliderSize{10, 69};
const std::array<const char*, kEqualiserBands> kShortNames = {"60", "170", "500", "1K",
                                                              "3K", "6K",  "12K", "16K"};
} // namespace

EqualiserWindow::EqualiserWindow(Equaliser& equaliser, Settings& settings)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), equaliser_(equaliser), settings_(settings),
      text_(new QLabel(this)), close_(new QPushButton(QStringLiteral("Close"), this)) {
    setWindowTitle(QStringLiteral("Equalizer"));
    setFixedSize(kSize);
    for (int i = 0; i < kEqualiserBands; ++i) {
        auto* slider = new QSlider(Qt::Vertical, this);
        slider->setRange(0, kEqualiserMaximum);
        slider->setSingleStep(1);
        slider->setPageStep(8);
        // With tracking on, valueChanged fires at every step of a drag, so each step is stored and
        // applied at once.
        slider->setTracking(true);
        slider->setGeometry(QRect(QPoint(kSliderLeft + kSliderPitch * i, kSliderTop), kSliderSize));
        // chopped(3) drops the trailing " : ", leaving e.g. "60Hz".
        slider->setToolTip(EqualiserBandCaption(i).chopped(3));
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) { bandMoved(i, value); });
        sliders_[static_cast<size_t>(i)] = slider;
    }
    text_->setGeometry(8, 92, 130, 18);
    text_->setStyleSheet(QStringLiteral("color: #9cff9c; font: bold 8pt 'DejaVu Sans Mono';"));
    close_->setGeometry(148, 90, 56, 22);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    textTimer_.setSingleShot(true);
    textTimer_.setInterval(kTextMs);
    connect(&textTimer_, &QTimer::timeout, text_, &QLabel::clear);
}

void EqualiserWindow::open(const QPoint& at) {
    for (int i = 0; i < kEqualiserBands; ++i) {
        QSlider* slider = sliders_[static_cast<size_t>(i)];
        // Without blocking, the loaded value would run through bandMoved, rewriting the settings
        // and applying the gains again.
        const QSignalBlocker quiet(slider);
        slider->setValue(equaliser_.value(i));
    }
    move(at);
    show();
    raise();
}

void EqualiserWindow::bandMoved(int band, int value) {
    text_->setText(equaliser_.setBand(band, value));
    // Restarting the timer on every move keeps the text up until three seconds after the last
    // change.
    textTimer_.start();
}

void EqualiserWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(54, 60, 72));
    shade.setColorAt(1, QColor(20, 22, 28));
    p.fillRect(rect(), shade);
    p.setPen(QColor(90, 98, 112));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The flat line across the bands, and each band's short name under its slider.
    const int flatY = kSliderTop + kSliderSize.height() / 2;
    p.drawLine(6, flatY, kSliderLeft + kSliderPitch * (kEqualiserBands - 1) + kSliderSize.width() + 6, flatY);
    QFont small = font();
    small.setPointSize(6);
    p.setFont(small);
    p.setPen(QColor(170, 180, 195));
    for (int i = 0; i < kEqualiserBands; ++i) {
        const QRect label(kSliderLeft + kSliderPitch * i - 7, kSliderTop + kSliderSize.height() + 1, 24, 12);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(kShortNames[static_cast<size_t>(i)]));
    }
}

void EqualiserWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void EqualiserWindow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
}

void EqualiserWindow::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        settings_.EQTop = pos().y();
        settings_.EQLeft = pos().x();
    }
    event->accept();
}

} // namespace cl
