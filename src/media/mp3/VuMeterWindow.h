#pragma once
// A separate VU meter standing at the left or right edge of the main window. It copies its meter
// from the player window every 100 ms and closes itself once the player window is gone.

#include "LevelMeterBar.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace cl {

class VuMeterWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 14;

    VuMeterWindow(LevelMeterBar& source, QWidget& playerWindow, bool left);

    LevelMeterBar* meter() const { return meter_; }
    bool isLeft() const { return left_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<LevelMeterBar> source_;
    QPointer<QWidget> playerWindow_;
    LevelMeterBar* meter_;
    QTimer copyTimer_;
    QTimer presenceTimer_;
    bool left_;
};

} // namespace cl
