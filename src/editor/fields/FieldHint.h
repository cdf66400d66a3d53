#pragma once
// A control's hint: its tool tip, and the text the status bar shows while the pointer is on it.

#include <QWidget>

namespace cl {

inline void SetHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint.trimmed().isEmpty() ? QString() : hint);
    control->setStatusTip(hint);
}

} // namespace cl
