#include "editor/fields/AddressTab.h"

#include "editor/fields/AddressPrefixes.h"
#include "editor/fields/FieldHint.h"
#include "editor/fields/KindCaptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace cl {

AddressTab::AddressTab(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(makeSiteGroup(), 1);
    auto* side = new QVBoxLayout;
    side->addWidget(makeCcGroup());
    side->addWidget(makeKindGroup());
    side->addStretch();
    layout->addLayout(side);
    // Starts as a www entry, with the Cc and Bcc buttons matching their boxes.
    showKind(QStringLiteral("0"));
    followCheckBoxes();
}

// Builds an arrow button whose menu has one item; the item comes back through `action` so the
// caller can connect it.
QToolButton* AddressTab::menuButton(QAction*& action, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setArrowType(Qt::DownArrow);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    action = menu->addAction(caption);
    button->setMenu(menu);
    SetHint(button, hint);
    return button;
}

QWidget* AddressTab::makeSiteGroup() {
    siteGroup = new QGroupBox(this);
    SetHint(siteGroup, QStringLiteral(" "));
    auto* grid = new QGridLayout(siteGroup);
    nameLabel = new QLabel(siteGroup);
    siteName = new QLineEdit(siteGroup);
    SetHint(siteName, QStringLiteral("Site, e-mail or MP3 name"));
    siteNameButton = menuButton(updateSiteName, QStringLiteral("Update Site Name"),
                                QStringLiteral("Click to update site name from web browser"));
    siteAddress = new QLineEdit(siteGroup);
    SetHint(siteAddress, QStringLiteral("Site address"));
    siteAddressButton = menuButton(updateSiteAddress, QStringLiteral("Update Site Address"),
                                   QStringLiteral("Click to update site address from web browser"));
    // Built once and reused for every right-click on the address field.
    prefixMenu = new QMenu(siteAddress);
    for (const QString& caption : AddressPrefixCaptions()) {
        connect(prefixMenu->addAction(caption), &QAction::triggered, this, [this, caption] {
            // Read before setText, which moves the cursor to the end.
            const int cursor = siteAddress->cursorPosition();
            siteAddress->setText(InsertAddressPrefix(siteAddress->text(), cursor, caption));
            siteAddress->selectAll();
            // setText does not emit textEdited, so it is emitted here by hand so that anything
            // listening for user edits hears of the inserted prefix.
            emit siteAddress->textEdited(siteAddress->text());
        });
    }
    // The line edit's standard menu is replaced, so right-clicking gives only the prefixes.
    siteAddress->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(siteAddress, &QWidget::customContextMenuRequested, this, &AddressTab::offerPrefixes);
    emailAddress = new QLineEdit(siteGroup);
    SetHint(emailAddress, QStringLiteral("E-mail address"));
    addressInfo = new QPlainTextEdit(siteGroup);
    SetHint(addressInfo, QStringLiteral("Address information, telephone numbers etc"));
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(siteName, 0, 1);
    grid->addWidget(siteNameButton, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Site Address:"), siteGroup), 1, 0);
    grid->addWidget(siteAddress, 1, 1);
    grid->addWidget(siteAddressButton, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("E-mail Address:"), siteGroup), 2, 0);
    grid->addWidget(emailAddress, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Address Info:"), siteGroup), 3, 0, Qt::AlignTop);
    grid->addWidget(addressInfo, 3, 1, 1, 2);
    return siteGroup;
}

QWidget* AddressTab::makeCcGroup() {
    auto* group = new QGroupBox(QStringLiteral("Cc: Bcc:"), this);
    SetHint(group, QStringLiteral(" "));
    auto* grid = new QGridLayout(group);
    ccCheck = new QCheckBox(group);
    SetHint(ccCheck,
            QStringLiteral("Check to use defined Cc e-mail addresses in this Cardlinkers e-mail function"));
    ccButton = new QPushButton(QStringLiteral("Cc"), group);
    SetHint(ccButton, QStringLiteral("Click to define Cc e-mail addresses"));
    bccCheck = new QCheckBox(group);
    SetHint(bccCheck,
            QStringLiteral("Check to use defined Bcc e-mail addresses in this Cardlinkers e-mail function"));
    bccButton = new QPushButton(QStringLiteral("Bcc"), group);
    SetHint(bccButton, QStringLiteral("Click to define Bcc e-mail addresses"));
    grid->addWidget(ccCheck, 0, 0);
    grid->addWidget(ccButton, 0, 1);
    grid->addWidget(bccCheck, 1, 0);
    grid->addWidget(bccButton, 1, 1);
    // toggled fires on both user and programmatic changes, so the buttons follow either.
    connect(ccCheck, &QCheckBox::toggled, this, &AddressTab::followCheckBoxes);
    connect(bccCheck, &QCheckBox::toggled, this, &AddressTab::followCheckBoxes);
    return group;
}

QWidget* AddressTab::makeKindGroup() {
    auto* group = new QGroupBox(QStringLiteral("Type"), this);
    SetHint(group, QStringLiteral(" "));
    auto* column = new QVBoxLayout(group);
    wwwRadio = new QRadioButton(QStringLiteral("www"), group);
    SetHint(wwwRadio, QStringLiteral("Select to make this Cardlinker a www Cardlinker"));
    emailRadio = new QRadioButton(QStringLiteral("e-mail"), group);
    SetHint(emailRadio, QStringLiteral("Select to make this Cardlinker an e-mail Cardlinker"));
    mp3Radio = new QRadioButton(QStringLiteral("MP3"), group);
    SetHint(mp3Radio, QStringLiteral("Select to make this Cardlinker an MP3 Cardlinker"));
    for (auto* radio : {wwwRadio, emailRadio, mp3Radio}) {
        column->addWidget(radio);
        // `clicked` comes from the user only: loading a record selects buttons without it.
        connect(radio, &QRadioButton::clicked, this, [this] {
            // Re-checks the same button, but updates the title and name label for the new kind.
            showKind(selectedKind());
            followCheckBoxes();
            emit kindChosen(selectedKind());
        });
    }
    return group;
}

void AddressTab::showKind(const QString& kind) {
    const KindCaptions captions = CaptionsForKind(kind);
    QRadioButton* radio = captions.kind == QLatin1String("1")   ? emailRadio
                          : captions.kind == QLatin1String("2") ? mp3Radio
                                                                : wwwRadio;
    // setChecked does not emit clicked, so showing a kind never emits kindChosen; the other
    // buttons share the group box as parent, so they uncheck.
    radio->setChecked(true);
    siteGroup->setTitle(captions.groupTitle);
    nameLabel->setText(captions.nameLabel);
}

QString AddressTab::selectedKind() const {
    if (emailRadio->isChecked()) return QStringLiteral("1");
    if (mp3Radio->isChecked()) return QStringLiteral("2");
    return QStringLiteral("0");
}

void AddressTab::followCheckBoxes() {
    // A button is enabled only while its box is both checked and enabled.
    ccButton->setEnabled(ccCheck->isChecked() && ccCheck->isEnabled());
    bccButton->setEnabled(bccCheck->isChecked() && bccCheck->isEnabled());
}

void AddressTab::offerPrefixes(const QPoint& at) {
    // `at` is in the address field's coordinates and is mapped to the screen for popup.
    prefixMenu->popup(siteAddress->mapToGlobal(at));
}

} // namespace cl
