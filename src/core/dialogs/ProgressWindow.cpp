/*
 * A fixed-size progress dialog. Showing and closing it set and clear the dialogBusy and
 * progressShown flags in appState, and its Cancel raises abortRequest for the running work. The
 * bar is advanced by the caller or, after startSimulation, by its own timer.
 */
#include "ProgressWindow.h"

#include "Placement.h"
#include "core/state/AppState.h"

namespace cl {

TshowProgressForm::TshowProgressForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Generating Preview..."));
    setFixedSize(339, 121);
    bar_ = new QProgressBar(this);
    bar_->setGeometry(10, 10, 319, 18);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    line1_ = new QLabel(QStringLiteral("Generating Preview for : "), this);
    line2_ = new QLabel(QStringLiteral("Channel/Collection"), this);
    line1_->setGeometry(10, 36, 319, 16);
    line2_->setGeometry(10, 56, 319, 16);
    for (auto* line : {line1_, line2_}) line->setAlignment(Qt::AlignHCenter);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setGeometry(132, 84, 75, 25);
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &TshowProgressForm::cancel);
    simulation_.setInterval(500);
    // Each 500 ms tick adds 5, capped at 100, so a simulation that starts at 0 fills the bar in
    // ten seconds.
    connect(&simulation_, &QTimer::timeout, this, [this] { bar_->setValue(std::min(100, bar_->value() + 5)); });
}

// Clears the flags also when the window is destroyed without a close event.
TshowProgressForm::~TshowProgressForm() { clearFlags(); }

void TshowProgressForm::setLines(const QString& first, const QString& second) {
    line1_->setText(first);
    line2_->setText(second);
}

void TshowProgressForm::showEvent(QShowEvent* event) {
    SyncWindowPositions();
    appState().flags.dialogBusy = true;
    appState().flags.progressShown = true;
    // Both main windows share one place, so the browser window's place serves either.
    const auto places = currentMainWindowPlaces();
    MainWindowPlaces shared;
    shared.browser = places.browser ? places.browser : places.editor;
    // Only shared.browser is set, so the editor offset of 0 is unused. The dialog sits 120 px
    // below the top when the editor shows and 100 px otherwise, with no logo offset.
    move(dialogPosition(shared, size(), places.editor ? 120 : 100, 0, currentScreenGeometry(),
                        currentTaskBarTop()));
    bar_->setValue(0);
    QDialog::showEvent(event);
}

void TshowProgressForm::closeEvent(QCloseEvent* event) {
    clearFlags();
    QDialog::closeEvent(event);
}

void TshowProgressForm::clearFlags() {
    appState().flags.dialogBusy = false;
    appState().flags.progressShown = false;
}

void TshowProgressForm::cancel() {
    appState().flags.abortRequest = true;
    if (appState().cancelRequested) appState().cancelRequested();
    emit cancelled();
    // Only a simulated run closes itself here; otherwise the window stays open until the caller
    // closes it.
    if (simulation_.isActive()) {
        simulation_.stop();
        close();
    }
}

} // namespace cl
