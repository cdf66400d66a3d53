/*
 * A dialog for the text and font of a banner's title or address line. The text, the family, style
 * and size lists, and the size spin box feed `style()`. After setup, each change passes the new
 * style to the `changed` callback, if one is set. In capture mode the dialog shows half the stored
 * size and `style()` doubles it back, so 24 shows as 12. "Get Title" or "Get Address" fills the
 * text from the `frontPage_` source, and Center only forwards to `centreRequested`.
 */
#include "editor/dialogs/BannerFontDialog.h"

#include "collections/store/UserDialogs.h"
#include "editor/dialogs/FontChoices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace cl {

namespace {

void selectText(QListWidget* list, const QString& text) {
    // MatchFixedString compares whole texts without regard to case; if nothing matches, the
    // current item stays as it is.
    const auto found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
}

} // namespace

BannerFontDialog::BannerFontDialog(BannerText which, const BannerTextStyle& initial, bool captureMode,
                                   const QString& siteName, FrontPageSource frontPage, UserDialogs& dialogs,
                                   QWidget* parent)
    : QDialog(parent), which_(which), captureMode_(captureMode), frontPage_(std::move(frontPage)),
      dialogs_(dialogs) {
    const bool title = which == BannerText::Title;
    setWindowTitle(title ? QStringLiteral("Headline") : QStringLiteral("Text"));
    auto* grid = new QGridLayout(this);

    text_ = new QLineEdit(initial.text, this);
    // The menu replaces the field's standard context menu and has one entry, which inserts the
    // site name at the cursor.
    textMenu_ = new QMenu(text_);
    connect(textMenu_->addAction(QStringLiteral("Paste : ") + siteName), &QAction::triggered, this,
            [this, siteName] { text_->insert(siteName); });
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { textMenu_->popup(text_->mapToGlobal(at)); });
    get_ = new QPushButton(title ? QStringLiteral("Get Title") : QStringLiteral("Get Address"), this);
    connect(get_, &QPushButton::clicked, this, &BannerFontDialog::takeFromBrowser);
    grid->addWidget(new QLabel(title ? QStringLiteral("Title :") : QStringLiteral("Address :"), this), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(get_, 0, 3);

    fonts_ = new QListWidget(this);
    fonts_->addItems(FontFamiliesWith(initial.fontName));
    styles_ = new QListWidget(this);
    styles_->addItems(FontStyleNames());
    sizes_ = new QListWidget(this);
    for (int size : BannerFontSizes())
        sizes_->addItem(QString::number(size));
    size_ = new QSpinBox(this);
    size_->setRange(1, 999);
    chosenFont_ = new QLineEdit(this);
    chosenFont_->setReadOnly(true);
    chosenStyle_ = new QLineEdit(this);
    chosenStyle_->setReadOnly(true);
    grid->addWidget(chosenFont_, 1, 0);
    grid->addWidget(chosenStyle_, 1, 1);
    grid->addWidget(size_, 1, 2);
    grid->addWidget(fonts_, 2, 0);
    grid->addWidget(styles_, 2, 1);
    grid->addWidget(sizes_, 2, 2);

    auto* buttons = new QHBoxLayout;
    if (captureMode) {
        captureDefault_ = new QCheckBox(QStringLiteral("Make Capture Default"), this);
        buttons->addWidget(captureDefault_);
    }
    buttons->addStretch();
    centre_ = new QPushButton(QStringLiteral("Center"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (auto* button : {centre_, ok, cancel})
        buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 4);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(centre_, &QPushButton::clicked, this, [this] {
        if (centreRequested) centreRequested();
    });

    selectText(fonts_, initial.fontName);
    // The stored style index is clamped into the list, so a value out of range selects the first
    // or last style.
    styles_->setCurrentRow(std::clamp(initial.style, 0, int(FontStyleNames().size()) - 1));
    size_->setValue(captureMode ? initial.size / 2 : initial.size);
    // A size missing from the preset list leaves no preset selected; the spin box still holds the
    // value.
    selectText(sizes_, QString::number(size_->value()));
    chosenFont_->setText(initial.fontName);
    chosenStyle_->setText(styles_->currentItem()->text());

    // The signals are connected only after the initial values are set, and `settingUp_` also
    // blocks `report`, so building the dialog reports nothing.
    connect(text_, &QLineEdit::textChanged, this, &BannerFontDialog::report);
    connect(fonts_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        chosenFont_->setText(family);
        report();
    });
    connect(styles_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        chosenStyle_->setText(name);
        report();
    });
    // Picking a preset only sets the spin box, and the spin box's own change does the reporting,
    // so the change is reported once.
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (!size.isEmpty()) size_->setValue(size.toInt());
    });
    connect(size_, &QSpinBox::valueChanged, this, &BannerFontDialog::report);
    settingUp_ = false;
}

BannerTextStyle BannerFontDialog::style() const {
    return {text_->text(), chosenFont_->text(), styles_->currentRow(),
            captureMode_ ? size_->value() * 2 : size_->value()};
}

void BannerFontDialog::report() {
    if (!settingUp_ && changed) changed(style());
}

void BannerFontDialog::takeFromBrowser() {
    // With no source set, or no page found, the user gets a notice and the text stays as it was.
    const auto page = frontPage_ ? frontPage_() : std::nullopt;
    if (!page) {
        dialogs_.inform(QStringLiteral("Could not find any running web browser!"));
        return;
    }
    text_->setText(which_ == BannerText::Title ? page->title.trimmed() : page->address.trimmed());
}

} // namespace cl
