#pragma once
// What every modal window of the viewer does while it is open: Auto Surf waits, and the window
// stays in front of the editor window, which would otherwise cover it (checked every 500 ms).

#include <QObject>
#include <QTimer>

class QWidget;

namespace cl {

class ModalWindowRules : public QObject {
    Q_OBJECT
public:
    explicit ModalWindowRules(QWidget& window);
    ~ModalWindowRules() override;
    ModalWindowRules(const ModalWindowRules&) = delete;
    ModalWindowRules& operator=(const ModalWindowRules&) = delete;

private:
    QWidget& window_;
    QTimer frontTimer_;
};

} // namespace cl
