/*
 * Builds the results dialog and wires it between the background run, the row model and the row
 * actions. The check method clears the model and starts the run. The run's signals then fill the
 * model, drive the progress bar and finally replace the status line with a summary. The table
 * shows the model through a proxy sorted by verdict rank, so every row taken from the selection is
 * mapped back to the model before an action uses it. The buttons follow the selected row's
 * verdict, and a successful action patches or removes that row.
 */
#include "linkcheck/window/LinkCheckWindow.h"

#include "base/CountedText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>

namespace cl {

LinkCheckWindow::LinkCheckWindow(LinkActions::Services services, UserDialogs& dialogs,
                                 LinkCheckOptions options, QWidget* parent)
    : QDialog(parent), actions_(services, dialogs), run_(services.recordKey, std::move(options)) {
    setWindowTitle(QStringLiteral("Check Links"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    sorted_.setSourceModel(&model_);
    // The proxy sorts by SortRole, which gives the verdict column its rank rather than its text.
    sorted_.setSortRole(LinkCheckModel::SortRole);
    buildLayout();
    connectRun();
    resize(1000, 480);
    // These are widths for the first five columns only; the File column takes the rest as the
    // stretched last section.
    const int widths[] = {70, 150, 220, 180, 200};
    for (int column = 0; column < int(std::size(widths)); ++column)
        table_->horizontalHeader()->resizeSection(column, widths[column]);
}

void LinkCheckWindow::buildLayout() {
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    table_ = new QTableView(this);
    table_->setModel(&sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSortingEnabled(true);
    // Ascending rank puts gone links, then moved links, at the top.
    table_->sortByColumn(LinkCheckModel::VerdictColumn, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->horizontalHeader()->setStretchLastSection(true);
    show_ = new QPushButton(QStringLiteral("Show"), this);
    update_ = new QPushButton(QStringLiteral("Update Address"), this);
    delete_ = new QPushButton(QStringLiteral("Delete"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show_);
    buttons->addWidget(update_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(progressRow);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Disabled at once so it can't be pressed twice; check enables it again for the next run.
        run_.cancel();
        cancel_->setEnabled(false);
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(show_, &QPushButton::clicked, this, &LinkCheckWindow::showChosen);
    connect(update_, &QPushButton::clicked, this, &LinkCheckWindow::updateChosen);
    connect(delete_, &QPushButton::clicked, this, &LinkCheckWindow::deleteChosen);
    connect(table_, &QTableView::activated, this, &LinkCheckWindow::showChosen);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LinkCheckWindow::updateButtons);
    // A reset empties the selection without a selectionChanged signal, so the buttons are
    // refreshed here as well.
    connect(&sorted_, &QAbstractItemModel::modelReset, this, &LinkCheckWindow::updateButtons);
    // The Delete key calls deleteChosen directly, which bypasses the button's enabled state.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, table_);
    connect(deleteKey, &QShortcut::activated, this, &LinkCheckWindow::deleteChosen);
    updateButtons();
}

void LinkCheckWindow::connectRun() {
    connect(&run_, &LinkCheckRun::collected, this, [this](int addresses, int cardlinkers) {
        // With zero addresses, a 0..0 range would show a busy bar; a maximum of at least 1 keeps
        // it a normal bar.
        progress_->setRange(0, std::max(addresses, 1));
        progress_->setValue(0);
        status_->setText(QStringLiteral("Checking %1 of %2 in %3...")
                             .arg(QString::fromStdString(counted(addresses, "address", "addresses")),
                                  QString::fromStdString(counted(cardlinkers, "cardlinker", "cardlinkers")),
                                  scope_));
    });
    connect(&run_, &LinkCheckRun::checked, this,
            [this](const LinkTarget& target, const LinkOutcome& outcome) { model_.add(target, outcome); });
    connect(&run_, &LinkCheckRun::progressed, progress_, &QProgressBar::setValue);
    connect(&run_, &LinkCheckRun::finished, this, &LinkCheckWindow::finishCheck);
}

void LinkCheckWindow::check(const std::filesystem::path& folder, const QString& scope) {
    scope_ = scope;
    model_.clear();
    status_->setText(QStringLiteral("Reading the cardlinkers in %1...").arg(scope));
    // A 0..0 range shows a busy bar while the folder is still being read, until collected sets the
    // real count.
    progress_->setRange(0, 0);
    progress_->show();
    cancel_->show();
    cancel_->setEnabled(true);
    run_.start(folder);
}

void LinkCheckWindow::finishCheck(bool cancelled) {
    progress_->hide();
    cancel_->hide();
    // The summary counts rows, so it reports cardlinkers rather than addresses.
    status_->setText((cancelled ? QStringLiteral("Check cancelled. ") : QString()) + summary());
    emit checkFinished();
}

QString LinkCheckWindow::summary() const {
    return QStringLiteral("%1 in %2: %3 ok, %4 moved, %5 gone, %6 unknown (no proof either way).")
        .arg(QString::fromStdString(counted(model_.rowCount(), "cardlinker", "cardlinkers")))
        .arg(scope_)
        .arg(model_.countOf(LinkVerdict::Ok))
        .arg(model_.countOf(LinkVerdict::Moved))
        .arg(model_.countOf(LinkVerdict::Gone))
        .arg(model_.countOf(LinkVerdict::Unknown));
}

std::optional<int> LinkCheckWindow::selectedRow() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    // The selection holds proxy rows, and mapToSource gives the model row. For example, the top
    // row of the sorted view may be the fifth row added.
    return sorted_.mapToSource(rows.front()).row();
}

void LinkCheckWindow::updateButtons() {
    const std::optional<int> row = selectedRow();
    // With no selection, the default of Ok leaves Update and Delete disabled.
    const LinkVerdict verdict = row ? model_.row(*row).outcome.verdict : LinkVerdict::Ok;
    show_->setEnabled(row.has_value());
    update_->setEnabled(row && verdict == LinkVerdict::Moved);
    delete_->setEnabled(row && verdict == LinkVerdict::Gone);
}

void LinkCheckWindow::showChosen() {
    if (const std::optional<int> row = selectedRow()) actions_.show(model_.row(*row));
}

void LinkCheckWindow::updateChosen() {
    const std::optional<int> row = selectedRow();
    if (!row || !actions_.updateAddress(model_.row(*row))) return;
    model_.addressUpdated(*row);
    // While a check runs, the status line keeps its progress text; the summary takes over when the
    // check finishes.
    if (!run_.running()) status_->setText(summary());
    updateButtons();
}

void LinkCheckWindow::deleteChosen() {
    const std::optional<int> row = selectedRow();
    // The enabled check limits the Delete key to gone rows, just like the button.
    if (!row || !delete_->isEnabled()) return;
    // The file is copied before the action runs, and the row is then found again by that file
    // rather than by the old index.
    const std::filesystem::path file = model_.row(*row).target.file;
    if (!actions_.deleteCardlinker(model_.row(*row))) return;
    model_.removeRowOf(file);
    if (!run_.running()) status_->setText(summary());
    updateButtons();
}

void LinkCheckWindow::closeEvent(QCloseEvent* event) {
    // Closing only asks the run to stop; it does not wait for the thread.
    run_.cancel();
    QDialog::closeEvent(event);
}

} // namespace cl
