/*
 * Builds the widget layouts of the smaller editor tabs: the response fields, a reusable long-text
 * page, the ticker with its preview, print controls and the auto-refresh interval. Each
 * constructor only creates and arranges widgets and sets their hints through SetHint. Values, the
 * wiring of buttons, and preview updates are done by the owner of these tabs.
 */
#include "editor/fields/ContentTabs.h"

#include "editor/fields/FieldHint.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace cl {

ResponseTab::ResponseTab(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    respondAddress = new QLineEdit(this);
    SetHint(respondAddress, QStringLiteral("Respond to this e-mail address"));
    respondSubject = new QLineEdit(this);
    SetHint(respondSubject, QStringLiteral("Put this subject in response e-mail"));
    respondMessage = new QPlainTextEdit(this);
    SetHint(respondMessage, QStringLiteral("Put this message in response e-mail"));
    form->addRow(QStringLiteral("Respond to:"), respondAddress);
    form->addRow(QStringLiteral("Subject:"), respondSubject);
    form->addRow(QStringLiteral("Message:"), respondMessage);
}

LongTextTab::LongTextTab(const QString& hint, const QString& settingsHint, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // This row layout has no parent until column->addLayout adopts it below.
    auto* buttons = new QHBoxLayout;
    editButton = new QPushButton(QStringLiteral("Launch Edit Window -"), this);
    SetHint(editButton, QStringLiteral("Click to launch a bigger edit window"));
    buttons->addWidget(editButton);
    buttons->addStretch();
    // The Settings button exists only when a settings hint is given; otherwise settingsButton
    // stays nullptr. So a caller must check it before connecting, for example for a page built
    // with QString() as the hint.
    if (!settingsHint.isEmpty()) {
        settingsButton = new QPushButton(QStringLiteral("Settings"), this);
        SetHint(settingsButton, settingsHint);
        buttons->addWidget(settingsButton);
    }
    text = new QPlainTextEdit(this);
    SetHint(text, hint);
    column->addLayout(buttons);
    column->addWidget(text);
}

TickerTab::TickerTab(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    tickerText = new QLineEdit(this);
    SetHint(tickerText, QStringLiteral("Text to appear in ticker"));
    tickerAddress = new QLineEdit(this);
    SetHint(tickerAddress, QStringLiteral("Web address to launch when ticker is clicked"));
    preview = new TickerPreview(this);
    SetHint(preview, QStringLiteral("This is how the ticker will appear"));
    animate = new QCheckBox(QStringLiteral("Animate Ticker"), this);
    SetHint(animate, QStringLiteral("Check to enable ticker animation"));
    form->addRow(QStringLiteral("Ticker Text:"), tickerText);
    form->addRow(QStringLiteral("Ticker Link Address:"), tickerAddress);
    form->addRow(QStringLiteral("Final Ticker Appearance:"), preview);
    // An empty label still makes a form row, so the check box lines up under the fields instead of
    // spanning the label column.
    form->addRow(QString(), animate);
}

PrintTab::PrintTab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("This text will be printed on the paper along with the Cardlinker graphics."), this);
    note->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral("Print the Cardlinker"), this);
    // A blank hint gives no tool tip but a non-empty status tip, the same as the referral group on
    // the classification page.
    SetHint(group, QStringLiteral(" "));
    auto* buttons = new QHBoxLayout(group);
    printButton = new QPushButton(QStringLiteral("Print..."), group);
    SetHint(printButton, QStringLiteral("Click to launch print dialog"));
    printOneButton = new QPushButton(QStringLiteral("Print One"), group);
    SetHint(printOneButton, QStringLiteral("Click to print one copy of this Cardlinker"));
    printSetupButton = new QPushButton(QStringLiteral("Print Setup..."), group);
    SetHint(printSetupButton, QStringLiteral("Click to launch print setup dialog"));
    for (auto* button : {printButton, printOneButton, printSetupButton})
        buttons->addWidget(button);
    printText = new QLineEdit(this);
    SetHint(printText, QStringLiteral("Print text that appears immediately below printed Cardlinker"));
    // The print buttons come first and the explanatory note follows them, ahead of the comment
    // field.
    column->addWidget(group);
    column->addWidget(note);
    column->addWidget(new QLabel(QStringLiteral("Print Comments"), this));
    column->addWidget(printText);
    column->addStretch();
}

AutoRefreshTab::AutoRefreshTab(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral(
            "Auto Refresh automatically refreshes the Internet Explorer window this Cardlinker is "
            "launched in. It does that at the interval you set below.\n\nThe Auto Refresh function is "
            "not enabled when the Cardlinker is being used with the Auto Surf function."),
        this);
    note->setWordWrap(true);
    auto* row = new QHBoxLayout;
    seconds = new QLineEdit(this);
    // The validator must match the whole text: an optional minus sign and at most 18 digits.
    // Eighteen digits always fit in a long long, so a complete number parses without overflow when
    // it is read back. Text that is still unfinished, such as "" or "-", is allowed while typing
    // but does not parse as a number. The validator is owned by the field.
    seconds->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,18}")), seconds));
    seconds->setMaximumWidth(120);
    SetHint(seconds,
            QStringLiteral("Sets number of seconds between refreshing the Internet Explorer window"));
    row->addWidget(new QLabel(QStringLiteral("Auto Refresh site every"), this));
    row->addWidget(seconds);
    row->addWidget(new QLabel(QStringLiteral("seconds"), this));
    row->addStretch();
    column->addWidget(note);
    column->addLayout(row);
    column->addStretch();
}

} // namespace cl
