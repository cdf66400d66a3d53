/*
 * A single-shot 10 ms timer armed in the constructor emits started once the event loop runs.
 */
#include "StartWindow.h"

namespace cl {

TstartForm::TstartForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Cardlinker"));
    once_.setSingleShot(true);
    once_.setInterval(10);
    connect(&once_, &QTimer::timeout, this, &TstartForm::started);
    once_.start();
}

} // namespace cl
