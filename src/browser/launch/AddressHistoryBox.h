#pragma once
// An address box with a drop-down list of the remembered addresses that completes what is typed
// from that list half a second after the last key.

#include "browser/launch/AddressHistory.h"

#include <QComboBox>
#include <QTimer>

namespace cl {

inline constexpr int kCompletionDelayMs = 500;

class AddressHistoryBox : public QComboBox {
    Q_OBJECT
public:
    AddressHistoryBox(AddressHistory& history, QWidget* parent = nullptr);

    // The list follows the history (after an add or a remove).
    void refill();

private:
    void complete();

    AddressHistory& history_;
    QTimer completionTimer_;
    QString typed_;
};

} // namespace cl
