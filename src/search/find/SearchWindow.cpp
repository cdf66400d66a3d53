/*
 * Shows the search dialog and writes every change to the referenced SearchSettings the moment a
 * control changes. Find only emits findRequested, and Close rejects the dialog. The session owns
 * the settings and decides what a search does.
 */
#include "SearchWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

SearchWindow::SearchWindow(SearchSettings& settings, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Search"));
    // The box starts with the last search string. Its textChanged connection keeps that string in
    // step while the user types.
    text_ = new QLineEdit(settings_.lastSearchString, this);
    find_ = new QPushButton(QStringLiteral("Find"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    // As the default button, Find is pressed when Enter is hit in the text box.
    find_->setDefault(true);
    pages_ = new QTabWidget(this);
    pages_->addTab(areasPage(), QStringLiteral("Where To Search"));
    pages_->addTab(optionsPage(), QStringLiteral("Options"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search For:"), this));
    top->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    connect(text_, &QLineEdit::textChanged, this,
            [this](const QString& t) { settings_.lastSearchString = t; });
    connect(find_, &QPushButton::clicked, this, &SearchWindow::findRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // Selecting the whole text means typing replaces the previous search.
    presentAgain();
}

QWidget* SearchWindow::areasPage() {
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("Look In:"), page);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kSearchAreaCount; ++i) {
        areas_[i] = new QCheckBox(QString::fromLatin1(SearchAreas()[i].caption), group);
        areas_[i]->setChecked(settings_.areas[i]);
        // The boxes fill six rows, two columns: area 7 goes to row 1, column 1.
        grid->addWidget(areas_[i], i % 6, i / 6);
        connect(areas_[i], &QCheckBox::toggled, this, [this, i](bool on) { areaToggled(i, on); });
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    return page;
}

QWidget* SearchWindow::optionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Each option is a titled group holding one check box. The box is bound by reference to a
    // member of settings_, so toggling it writes that member.
    const auto option = [&](const QString& title, const QString& caption, bool& value) {
        auto* group = new QGroupBox(title, page);
        auto* box = new QCheckBox(caption, group);
        box->setChecked(value);
        (new QVBoxLayout(group))->addWidget(box);
        layout->addWidget(group);
        connect(box, &QCheckBox::toggled, this, [&value](bool on) { value = on; });
        return box;
    };
    case_ = option(QStringLiteral("Use Case Sensitivity"), QStringLiteral("Case Sensitive"),
                   settings_.caseSensitive);
    wholeWords_ = option(QStringLiteral("Find Whole Words Only"), QStringLiteral("Whole Words Only"),
                         settings_.wholeWords);
    showAll_ =
        option(QStringLiteral("Results"), QStringLiteral("Show all results"), settings_.showAllResults);
    layout->addStretch();
    return page;
}

void SearchWindow::areaToggled(int area, bool on) {
    settings_.areas[area] = on;
    // When the last box is unchecked, the user is told and the box is checked again. That fires
    // toggled once more, which stores true and passes the check.
    if (settings_.anyArea()) return;
    dialogs_.inform(kOneAreaNeeded);
    areas_[area]->setChecked(true);
}

void SearchWindow::presentAgain() {
    pages_->setCurrentIndex(0);
    text_->setFocus();
    text_->selectAll();
}

} // namespace cl
