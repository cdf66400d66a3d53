/*
 * Builds the "Classification" page as one form: two editable lists, plain text fields, a read-only
 * date, the server-referral box, and creator and distributor fields. The creator and distributor
 * fields each get their own context menu. Only the widgets are made here; the values and the menu
 * items are filled in from outside.
 */
#include "editor/fields/ClassificationTab.h"

#include "editor/fields/ClassificationLists.h"
#include "editor/fields/FieldHint.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace cl {

namespace {

// Editable with NoInsert, so the user may type a value that is not in the list and that text is
// never added as a new item. Index -1 makes the list start with empty edit text rather than its
// first line.
QComboBox* makeList(const QStringList& lines, const QString& hint, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(20);
    list->addItems(lines);
    list->setCurrentIndex(-1);
    SetHint(list, hint);
    return list;
}

// Replaces the field's standard context menu with an empty menu owned by the field, so it is
// deleted with the field. The click position comes in field coordinates and is mapped to screen
// coordinates for popup(). Items are added later by whoever holds the returned menu.
QMenu* offerMenu(QLineEdit* field) {
    auto* menu = new QMenu(field);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, menu,
                     [field, menu](const QPoint& at) { menu->popup(field->mapToGlobal(at)); });
    return menu;
}

} // namespace

ClassificationTab::ClassificationTab(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    language = makeList(LanguageLines(), QStringLiteral("Language specified for this Cardlinker"), this);
    country = makeList(CountryLines(), QStringLiteral("Country specified for this Cardlinker"), this);
    channel = new QLineEdit(this);
    created = new QLineEdit(this);
    SetHint(created, QStringLiteral("Specifies when this Cardlinker was created"));
    lastModified = new QLineEdit(this);
    // Read-only because the date only reflects what it was given; the user cannot type into it.
    lastModified->setReadOnly(true);
    SetHint(lastModified, QStringLiteral("Specifies when this Cardlinker was last modified"));
    auto* referral = new QGroupBox(QStringLiteral("Server Referral"), this);
    // A single space gives the group no tool tip, since SetHint drops blank hints there, but still
    // a non-empty status tip.
    SetHint(referral, QStringLiteral(" "));
    noReferral = new QCheckBox(QStringLiteral("Do not refer this Cardlinker to server."), referral);
    (new QVBoxLayout(referral))->addWidget(noReferral);
    creator = new QLineEdit(this);
    SetHint(creator, QStringLiteral("Creator specified for this Cardlinker"));
    creatorMenu = offerMenu(creator);
    distributor = new QLineEdit(this);
    SetHint(distributor, QStringLiteral("Distributor specified for this Cardlinker"));
    distributorMenu = offerMenu(distributor);
    form->addRow(QStringLiteral("Language"), language);
    form->addRow(QStringLiteral("Country"), country);
    form->addRow(QStringLiteral("Channel"), channel);
    form->addRow(QStringLiteral("Creation Date"), created);
    form->addRow(QStringLiteral("Last Modified"), lastModified);
    form->addRow(referral);
    form->addRow(QStringLiteral("Created By"), creator);
    form->addRow(QStringLiteral("Distributor"), distributor);
}

} // namespace cl
