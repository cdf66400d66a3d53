/*
 * Builds the dialog for one hit: labels for the search text, section, file and folder, and six
 * buttons in a two-by-three grid. Two buttons call the openCollection and openInformation hooks
 * and leave the dialog open; the other four store a HitChoice through choose and accept, and the
 * caller reads it back from choice().
 */
#include "ResultDialog.h"

#include "core/widgets/TextFit.h"

#include <QDir>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QVBoxLayout>

namespace cl {

QString QuotedSearchText(const QString& text) {
    return QLatin1Char('"') + ShortenToWidth(text, 200, QFont(QStringLiteral("Arial"), 8)) + QLatin1Char('"');
}

ResultDialog::ResultDialog(const SearchHit& hit, QWidget* parent) : QDialog(parent), hit_(hit) {
    setWindowTitle(QStringLiteral("Search Result"));
    section_ = new QLabel(hit.section(), this);
    file_ = new QLabel(hit.fileName, this);
    const QString folder = QDir::toNativeSeparators(hit.folder);
    // The folder path is cut from the left to 300 pixels so its last folders stay visible, while
    // the tooltip keeps the full path.
    folder_ = new QLabel(QFontMetrics(font()).elidedText(folder, Qt::ElideLeft, 300), this);
    folder_->setToolTip(folder);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("The search string:"), new QLabel(QuotedSearchText(hit.text), this));
    facts->addRow(QStringLiteral("Was found in section:"), section_);
    facts->addRow(QStringLiteral("Of Cardlinker:"), file_);
    facts->addRow(QStringLiteral("Member of collection:"), folder_);

    auto* grid = new QGridLayout;
    const QStringList captions{QStringLiteral("Open Collection"),
                               QStringLiteral("View In Browser"),
                               QStringLiteral("Open Information Central"),
                               QStringLiteral("Find Next"),
                               QStringLiteral("New Search"),
                               QStringLiteral("Done!")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setAutoDefault(false);
        buttons_.append(b);
        // For example, index 3 goes to row 1, column 0, and index 5 to row 1, column 2.
        grid->addWidget(b, i / 3, i % 3);
    }
    // With auto-default off on every button, Enter always means "Find Next".
    buttons_[3]->setDefault(true);
    connect(buttons_[0], &QPushButton::clicked, this, [this] {
        if (openCollection) openCollection(hit_);
        // The hook may bring another window forward; raising and activating brings this dialog
        // back in front.
        raise();
        activateWindow();
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { choose(HitChoice::ViewInBrowser); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] {
        if (openInformation) openInformation(hit_);
    });
    connect(buttons_[3], &QPushButton::clicked, this, [this] { choose(HitChoice::FindNext); });
    connect(buttons_[4], &QPushButton::clicked, this, [this] { choose(HitChoice::NewSearch); });
    connect(buttons_[5], &QPushButton::clicked, this, [this] { choose(HitChoice::Done); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addWidget(new QLabel(QStringLiteral("What would you like to do now?"), this));
    layout->addLayout(grid);
}

QPushButton* ResultDialog::button(const QString& caption) const {
    // Finds a button by its caption; an unknown caption gives nullptr.
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

void ResultDialog::choose(HitChoice choice) {
    // The choice is stored before accept so it is already set when exec returns.
    choice_ = choice;
    accept();
}

} // namespace cl
