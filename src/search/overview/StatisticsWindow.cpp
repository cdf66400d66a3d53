/*
 * Displays a ready-made CollectionStatistics as three labelled values under a bold heading, with
 * an OK button that accepts the dialog. Nothing is counted here; the caller passes in the totals.
 */
#include "StatisticsWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

StatisticsWindow::StatisticsWindow(const CollectionStatistics& stats, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Statistics"));
    collections_ = new QLabel(QString::number(stats.collections), this);
    cardlinkers_ = new QLabel(QString::number(stats.cardlinkers), this);
    // The disk space is formatted with the system locale's separators, using diskSpaceText's
    // default locale.
    diskSpace_ = new QLabel(stats.diskSpaceText(), this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* heading = new QLabel(QStringLiteral("COLLECTIONS:"), this);
    // Only the heading is bold; the form rows keep the default font.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Total number of collections:"), collections_);
    counts->addRow(QStringLiteral("Total number of Cardlinkers:"), cardlinkers_);
    counts->addRow(QStringLiteral("Total amount of disk space occupied:"), diskSpace_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(counts);
    layout->addLayout(buttons);
}

} // namespace cl
