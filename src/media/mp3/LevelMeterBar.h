#pragma once
// One level meter: a column of lit segments for a level of 0..100, green, then yellow, then red.

#include <QWidget>

namespace cl {

class LevelMeterBar : public QWidget {
    Q_OBJECT
public:
    explicit LevelMeterBar(QWidget* parent = nullptr);

    int level() const { return level_; }
    void setLevel(int level);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int level_ = 0;
};

} // namespace cl
