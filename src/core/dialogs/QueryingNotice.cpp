/*
 * A small always-on-top notice. showQuerying places it 200 px below the browser window, marks the
 * dialog busy and starts a five-second single-shot timer. Closing it, by the timer or by a caller,
 * clears that flag.
 */
#include "QueryingNotice.h"

#include "Placement.h"
#include "core/state/AppState.h"

#include <QLabel>

namespace cl {

TQueryingForm::TQueryingForm(QWidget* parent) : QDialog(parent) {
    // CustomizeWindowHint with only the title hint leaves a title bar without the default system
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Cardlinker"));
    setFixedSize(277, 83);
    bar_ = new QProgressBar(this);
    bar_->setGeometry(10, 56, 257, 16);
    bar_->setRange(0, 100);
    label_ = new QLabel(QStringLiteral("Querying Internet Explorer."), this);
    auto* second = new QLabel(QStringLiteral("Please Stand By..."), this);
    label_->setGeometry(10, 10, 257, 16);
    second->setGeometry(10, 30, 257, 16);
    label_->setAlignment(Qt::AlignHCenter);
    second->setAlignment(Qt::AlignHCenter);
    timer_.setInterval(5000);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A caller that has pushed the bar to 100 keeps the notice open past the timeout.
        if (bar_->value() < 100) close();
    });
}

TQueryingForm::~TQueryingForm() {
    if (queryMode_) appState().flags.dialogBusy = false;
}

void TQueryingForm::showQuerying() {
    SyncWindowPositions();
    placeByBrowser(*this, 200);
    queryMode_ = true;
    appState().flags.dialogBusy = true;
    show();
    timer_.start();
}

void TQueryingForm::setQueryLabel(const QString& text) {
    label_->setText(text);
}

QString TQueryingForm::queryLabel() const {
    return label_->text();
}

void TQueryingForm::closeEvent(QCloseEvent* event) {
    // Only a notice opened through showQuerying owns the busy flag; a plain show leaves it alone.
    if (queryMode_) appState().flags.dialogBusy = false;
    queryMode_ = false;
    timer_.stop();
    QDialog::closeEvent(event);
}

} // namespace cl
