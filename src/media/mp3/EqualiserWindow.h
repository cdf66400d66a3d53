#pragma once
// The "Equalizer" window: eight vertical band sliders over a picture by which the window is dragged,
// the moved band's gain shown for three seconds, and "Close". Its place is kept in EQTop/EQLeft.

#include "Equaliser.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>

namespace cl {

struct Settings;

class EqualiserWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{212, 116};
    static constexpr int kTextMs = 3000;

    EqualiserWindow(Equaliser& equaliser, Settings& settings);

    QSlider* bandSlider(int band) const { return sliders_[static_cast<size_t>(band)]; }
    QLabel* bandText() const { return text_; }
    QPushButton* closeButton() const { return close_; }

    // Shows the window where the settings place it, with the sliders at the saved values.
    void open(const QPoint& at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void bandMoved(int band, int value);

    Equaliser& equaliser_;
    Settings& settings_;
    std::array<QSlider*, kEqualiserBands> sliders_{};
    QLabel* text_;
    QPushButton* close_;
    QTimer textTimer_;
    QPoint dragOffset_;
};

} // namespace cl
