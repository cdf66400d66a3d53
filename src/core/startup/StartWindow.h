#pragma once
// The invisible window that owns the process: shortly after the event loop starts it shows the
// browser window or, for a hidden start, arms the start-up timers; closing it ends the program.

#include <QTimer>
#include <QWidget>

namespace cl {

class TstartForm : public QWidget {
    Q_OBJECT
public:
    explicit TstartForm(QWidget* parent = nullptr);

signals:
    void started(); // once, 10 ms after the event loop runs

private:
    QTimer once_;
};

} // namespace cl
