/*
 * Edits the default headline or text font kept in Settings, using a family list, a style list, a
 * shrink factor field and a live preview. settingsFor picks pointers into one of the two sets of
 * Settings fields, plus a copy of its colour. The constructor reads the stored values through
 * those pointers and accept writes back through the same ones, so nothing reaches Settings before
 * accept. The preview is redrawn whenever the family or style row changes.
 */
#include "editor/dialogs/DefaultFontDialog.h"

#include "core/Settings.h"
#include "editor/dialogs/FontChoices.h"
#include "editor/dialogs/OkCancelRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPainter>
#include <QPushButton>

namespace cl {

namespace {

constexpr QSize kPreviewSize{320, 70};

// font, style and shrink point into Settings so accept can write through them; colour is a copy,
// used only to draw the preview.
struct DefaultFontSettings {
    std::string* font;
    int* style;
    int* shrink;
    int colour;
};

DefaultFontSettings settingsFor(DefaultFont which, Settings& settings) {
    if (which == DefaultFont::Headline)
        return {&settings.HeadlineFontDefault, &settings.HeadlineStyleDefault, &settings.headlineShrinkFactor,
                settings.HeadlineColorDefault};
    return {&settings.TextFontDefault, &settings.TextStyleDefault, &settings.textShrinkFactor,
            settings.TextColorDefault};
}

} // namespace

QImage FontPreviewImage(const QFont& font, const QColor& colour, QSize size) {
    // Drawing at twice the size and scaling down smooths the text; the 320x70 preview is drawn on
    // 640x140 with the font doubled to match.
    QImage big(size * 2, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::white);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont doubled = font;
        doubled.setPointSizeF(font.pointSizeF() * 2);
        painter.setFont(doubled);
        painter.setPen(colour);
        painter.drawText(big.rect(), Qt::AlignCenter, QStringLiteral("Cardlinker"));
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

DefaultFontDialog::DefaultFontDialog(DefaultFont which, Settings& settings, QWidget* parent)
    : QDialog(parent), which_(which), settings_(settings) {
    const DefaultFontSettings values = settingsFor(which, settings);
    shrinkFactor_ = *values.shrink;
    setWindowTitle(which == DefaultFont::Headline ? QStringLiteral("Headline Default")
                                                  : QStringLiteral("Text Default"));
    auto* grid = new QGridLayout(this);
    fonts_ = new QListWidget(this);
    const QString family = QString::fromStdString(*values.font);
    // FontFamiliesWith keeps the stored family in the list even when it is not installed.
    // MatchFixedString compares without case; if nothing matches, no row is current and the
    // preview draws with an empty family name.
    fonts_->addItems(FontFamiliesWith(family));
    if (const auto found = fonts_->findItems(family, Qt::MatchFixedString); !found.isEmpty())
        fonts_->setCurrentItem(found.first());
    styles_ = new QListWidget(this);
    styles_->addItems(FontStyleNames());
    // A stored style outside the list is clamped: 9 becomes 5, "Underline", and -2 becomes 0.
    styles_->setCurrentRow(std::clamp(*values.style, 0, int(FontStyleNames().size()) - 1));
    preview_ = new QLabel(this);
    preview_->setFixedSize(kPreviewSize);
    shrink_ = new QLineEdit(QString::number(shrinkFactor_), this);
    // The validator lets -999 to 999 be typed, but the handler below takes only 1 to 100, so
    // typing 150 keeps the last value that was accepted.
    shrink_->setValidator(new QIntValidator(-999, 999, shrink_));
    shrink_->setToolTip(QStringLiteral("Shrink text down to shrink factor."));
    grid->addWidget(fonts_, 0, 0, 3, 1);
    grid->addWidget(styles_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Preview Font :"), this), 1, 1);
    grid->addWidget(preview_, 2, 1);
    auto* shrinkRow = new QHBoxLayout;
    shrinkRow->addWidget(new QLabel(QStringLiteral("Shrink Factor :"), this));
    shrinkRow->addWidget(shrink_);
    shrinkRow->addWidget(new QLabel(QStringLiteral("%  Shrink text down to shrink factor."), this));
    grid->addLayout(shrinkRow, 3, 0, 1, 2);
    grid->addLayout(MakeOkCancelRow(this).row, 4, 0, 1, 2);

    // textEdited fires for user edits only, not for setText.
    connect(shrink_, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool number = false;
        const int value = text.toInt(&number);
        if (number && value >= 1 && value <= 100) shrinkFactor_ = value; // anything else is ignored
    });
    connect(fonts_, &QListWidget::currentRowChanged, this, &DefaultFontDialog::redrawPreview);
    connect(styles_, &QListWidget::currentRowChanged, this, &DefaultFontDialog::redrawPreview);
    // Drawn once so the preview shows the starting choice before any row changes.
    redrawPreview();
}

void DefaultFontDialog::redrawPreview() {
    const QString family = fonts_->currentItem() ? fonts_->currentItem()->text() : QString();
    // The preview size stays at 40 whatever the shrink factor is.
    const QFont font = StyledFont(family, styles_->currentRow(), 40);
    preview_->setPixmap(QPixmap::fromImage(
        FontPreviewImage(font, ColorFromSetting(settingsFor(which_, settings_).colour), kPreviewSize)));
}

void DefaultFontDialog::accept() {
    const DefaultFontSettings values = settingsFor(which_, settings_);
    // With no current family row the stored font is kept; a style row of -1, meaning none, is
    // stored as 0.
    if (fonts_->currentItem()) *values.font = fonts_->currentItem()->text().toStdString();
    *values.style = std::max(0, styles_->currentRow());
    *values.shrink = shrinkFactor_;
    QDialog::accept();
}

} // namespace cl
