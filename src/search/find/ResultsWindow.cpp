/*
 * Lists every hit of a run in a three-column tree, each row holding its index into hits_, and
 * routes the buttons and row activation through currentHit to the hooks. The hooks are plain
 * members the caller assigns after construction; the connections look them up only when triggered.
 */
#include "ResultsWindow.h"

#include "ResultDialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace cl {

ResultsWindow::ResultsWindow(const QString& text, std::vector<SearchHit> hits, QWidget* parent)
    : QDialog(parent), hits_(std::move(hits)) {
    setWindowTitle(QStringLiteral("Search Results"));
    list_ = new QTreeWidget(this);
    list_->setHeaderLabels(
        {QStringLiteral("Cardlinker"), QStringLiteral("Section"), QStringLiteral("Collection")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    for (size_t i = 0; i < hits_.size(); ++i) {
        const SearchHit& h = hits_[i];
        auto* row = new QTreeWidgetItem(list_, {h.fileName, h.section(), QDir::toNativeSeparators(h.folder)});
        // The index in the row's user data ties the row to its hit, whatever the row's position in
        // the tree.
        row->setData(0, Qt::UserRole, static_cast<int>(i));
    }
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Selecting the first row lets the buttons work without a click; with no hits there is no
    // current row and they do nothing.
    if (!hits_.empty()) list_->setCurrentItem(list_->topLevelItem(0));

    // The action is captured by reference to the member, so a hook assigned after the constructor
    // is still the one called; an unset hook or no current row does nothing.
    const auto withCurrent = [this](std::function<void(const SearchHit&)>& action) {
        return [this, &action] {
            if (const SearchHit* hit = currentHit(); hit && action) action(*hit);
        };
    };
    connect(list_, &QTreeWidget::itemActivated, this, withCurrent(viewInBrowser));
    auto* view = new QPushButton(QStringLiteral("View In Browser"), this);
    auto* collection = new QPushButton(QStringLiteral("Open Collection"), this);
    auto* info = new QPushButton(QStringLiteral("Open Information Central"), this);
    auto* done = new QPushButton(QStringLiteral("Done!"), this);
    for (QPushButton* b : {view, collection, info, done})
        b->setAutoDefault(false);
    connect(view, &QPushButton::clicked, this, withCurrent(viewInBrowser));
    connect(collection, &QPushButton::clicked, this, withCurrent(openCollection));
    connect(info, &QPushButton::clicked, this, withCurrent(openInformation));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {view, collection, info})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The search string: ") + QuotedSearchText(text) +
                                     QStringLiteral("  (%1 found)").arg(hits_.size()),
                                 this));
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

const SearchHit* ResultsWindow::currentHit() const {
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row) return nullptr;
    // The stored index is always valid, because it was taken from hits_, which only the
    // constructor fills.
    return &hits_[static_cast<size_t>(row->data(0, Qt::UserRole).toInt())];
}

} // namespace cl
