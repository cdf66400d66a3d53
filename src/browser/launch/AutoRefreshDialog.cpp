/*
 * Builds the Auto Refresh dialog and runs it modally. "Select Window" fills and shows a list of
 * the windows that listWindows returns. Choosing one by click, activation or Enter stores its id
 * and title and enables "Start". "Start" hands the interval in milliseconds and the id to
 * startRefresh. RunAutoRefreshDialog allows one dialog at a time, and pauses Auto Surf and marks a
 * dialog busy while it is open.
 */
#include "AutoRefreshDialog.h"

#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

namespace {

// Each list item keeps the window id under this role, apart from the title it shows.
constexpr int kIdRole = Qt::UserRole;

const char* const kInstruction =
    "Choose the web browser window you wish to continually refresh. Start by clicking \"Select Window\", "
    "then click the title of the window you wish to refresh in the list of the browser's open windows. "
    "The name of the window will appear below. If you got the wrong window, simply repeat the process by "
    "clicking \"Select Window\" again. Finish by setting the refresh interval and then click \"Start\".";

} // namespace

AutoRefreshDialog::AutoRefreshDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auto Refresh"));
    auto* instruction = new QLabel(QString::fromLatin1(kInstruction), this);
    instruction->setWordWrap(true);
    name_ = new QLineEdit(this);
    name_->setReadOnly(true);
    name_->setFocusPolicy(Qt::NoFocus);
    select_ = new QPushButton(QStringLiteral("Select Window"), this);
    seconds_ = new QSpinBox(this);
    // start() multiplies by 1000, so the largest interval is 99,999,000 ms, which fits in an int.
    seconds_->setRange(1, 99999);
    seconds_->setValue(10);
    start_ = new QPushButton(QStringLiteral("Start"), this);
    start_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    windows_ = new QListWidget(this);
    windows_->setMinimumHeight(130);
    windows_->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Selected Window:"), this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(select_, 0, 2);
    auto* interval = new QHBoxLayout;
    interval->addWidget(new QLabel(QStringLiteral("Refresh site every"), this));
    interval->addWidget(seconds_);
    interval->addWidget(new QLabel(QStringLiteral("seconds."), this));
    interval->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addLayout(grid);
    layout->addWidget(windows_);
    layout->addLayout(interval);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // The default message output; tell is public, so it can be replaced.
    tell = [](const QString& message) { ShowInfoDialog(message, QStringLiteral("OK")); };
    connect(select_, &QPushButton::clicked, this, &AutoRefreshDialog::selectWindow);
    connect(windows_, &QListWidget::itemActivated, this, &AutoRefreshDialog::choose);
    windows_->installEventFilter(this);
    connect(windows_, &QListWidget::itemClicked, this, &AutoRefreshDialog::choose);
    connect(start_, &QPushButton::clicked, this, &AutoRefreshDialog::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter in the list chooses the window; the list would pass the key on to the dialog too, which
// pressed "Start" before the interval was set.
bool AutoRefreshDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windows_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(windows_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AutoRefreshDialog::selectWindow() {
    // Both buttons stay off while the list is shown; choose() turns them back on.
    select_->setEnabled(false);
    start_->setEnabled(false);
    windows_->clear();
    const std::vector<BrowserWindowInfo> open = listWindows ? listWindows() : std::vector<BrowserWindowInfo>{};
    // With no windows the earlier choice is cleared too, so Start stays disabled until a new
    // choice.
    if (open.empty()) {
        name_->clear();
        chosen_.clear();
        windows_->hide();
        select_->setEnabled(true);
        if (tell) tell(QString::fromLatin1(kNoBrowserWindowToRefresh));
        return;
    }
    for (const BrowserWindowInfo& window : open) {
        // A window without a title is listed by its address.
        const QString title = window.title.isEmpty() ? window.address : window.title;
        auto* item = new QListWidgetItem(title, windows_);
        item->setData(kIdRole, window.id);
        item->setToolTip(window.address);
    }
    windows_->show();
    adjustSize();
    windows_->setFocus();
    // The first row is made current, so Enter right away chooses it.
    windows_->setCurrentRow(0);
}

void AutoRefreshDialog::choose(QListWidgetItem* item) {
    if (!item) return;
    chosen_ = item->data(kIdRole).toString();
    // Only the first 255 characters of the title are shown; the id in chosen_ is what gets used.
    name_->setText(item->text().left(255));
    windows_->hide();
    adjustSize();
    select_->setEnabled(true);
    start_->setEnabled(true);
    start_->setFocus();
    activateWindow();
}

void AutoRefreshDialog::start() {
    // Without a chosen window nothing happens and the dialog stays open.
    if (chosen_.isEmpty()) return;
    if (startRefresh) startRefresh(seconds_->value() * 1000, chosen_);
    accept();
}

void RunAutoRefreshDialog(const std::function<std::vector<BrowserWindowInfo>()>& listWindows,
                          const std::function<void(int intervalMs, const QString& window)>& startRefresh) {
    // A static flag makes a second call while the dialog is open return at once, for example from
    // a menu command during exec().
    static bool open = false;
    if (open) return;
    open = true;
    AutoRefreshDialog dialog;
    dialog.listWindows = listWindows;
    dialog.startRefresh = startRefresh;
    dialog.adjustSize();
    placeByBrowser(dialog, 50);
    appState().callPauseAutoSurf();
    // The earlier busy flag is restored after exec(), so a dialog opened inside another keeps the
    // outer one's flag.
    const bool wasBusy = std::exchange(appState().flags.dialogBusy, true);
    dialog.exec();
    appState().flags.dialogBusy = wasBusy;
    appState().callResumeAutoSurf();
    open = false;
}

} // namespace cl
