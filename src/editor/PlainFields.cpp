/*
 * Builds five field pages from simple Qt controls and moves a CardlinkerRecord's main texts into
 * and out of them. The constructor creates every page, then fills the address, content and link
 * pages through line() and text(), both of which connect the control's edit signal to
 * EditorFields::edited. The location and classification pages hold only a label. show() fills the
 * controls from a record, and storeInto() writes them back with CR LF conversion for the
 * multi-line texts, assigning no record field that has no control.
 */
#include "editor/PlainFields.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cl {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The stored texts end their lines with CR LF; the controls work with plain line feeds.
QString fromStored(const std::string& text) {
    QString value = qs(text);
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return value;
}

// Each LF becomes CR LF, so "a\nb" is stored as "a\r\nb".
std::string toStored(const QString& text) {
    QString value = text;
    value.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return value.toStdString();
}

} // namespace

PlainFields::PlainFields() {
    // Every FieldPage key must be created here, because page() uses at(), which throws for a
    // missing key.
    for (FieldPage which : {FieldPage::AddressInfo, FieldPage::Content, FieldPage::LinkPage,
                            FieldPage::Location, FieldPage::Classification})
        pages_[which] = new QWidget;

    addressTabs_ = new QTabWidget;
    auto* address = new QWidget;
    // The form layout must be installed before line() runs, since line() finds it through
    // page->layout() and casts it.
    new QFormLayout(address);
    siteName_ = line(address, QStringLiteral("Site Name:"));
    siteAddress_ = line(address, QStringLiteral("Site Address:"));
    email_ = line(address, QStringLiteral("E-mail Address:"));
    lastModified_ = line(address, QStringLiteral("Last Modified:"));
    // storeInto never reads this field back; its text comes only from show()'s lastModified
    // argument.
    lastModified_->setReadOnly(true);
    addressTabs_->addTab(address, QStringLiteral("Address"));
    // This tab holds only a note; the record's response data are neither shown nor written here.
    addressTabs_->addTab(new QLabel(QStringLiteral("The response data are kept as they are.")),
                         QStringLiteral("Response Data"));
    (new QVBoxLayout(pages_[FieldPage::AddressInfo]))->addWidget(addressTabs_);

    contentTabs_ = new QTabWidget;
    description_ = text(contentTabs_, QStringLiteral("Description"));
    comments_ = text(contentTabs_, QStringLiteral("Comments"));
    auto* tickerPage = new QWidget;
    new QFormLayout(tickerPage);
    ticker_ = line(tickerPage, QStringLiteral("Ticker Text:"));
    contentTabs_->addTab(tickerPage, QStringLiteral("Ticker"));
    print_ = text(contentTabs_, QStringLiteral("Print"));
    (new QVBoxLayout(pages_[FieldPage::Content]))->addWidget(contentTabs_);

    auto* linkTabs = new QTabWidget;
    linkPage_ = text(linkTabs, QStringLiteral("Link Page"));
    (new QVBoxLayout(pages_[FieldPage::LinkPage]))->addWidget(linkTabs);
    // These two pages only carry a note, and their record fields are never read or written by this
    // class.
    for (FieldPage which : {FieldPage::Location, FieldPage::Classification})
        (new QVBoxLayout(pages_[which]))->addWidget(new QLabel(QStringLiteral("Kept as it is.")));
}

PlainFields::~PlainFields() {
    // A page that has been given a parent is deleted by Qt along with that parent; only pages
    // still without one are deleted here, so none is freed twice.
    for (auto& [which, page] : pages_)
        if (!page->parent()) delete page;
}

QLineEdit* PlainFields::line(QWidget* page, const QString& label) {
    auto* edit = new QLineEdit;
    static_cast<QFormLayout*>(page->layout())->addRow(label, edit);
    // textEdited is emitted only for the user's own edits, so the setText calls in show() do not
    // emit edited through line edits.
    connect(edit, &QLineEdit::textEdited, this, &EditorFields::edited);
    return edit;
}

QPlainTextEdit* PlainFields::text(QTabWidget* tabs, const QString& caption) {
    auto* edit = new QPlainTextEdit;
    tabs->addTab(edit, caption);
    // Unlike textEdited, textChanged is also emitted by setPlainText and clear.
    connect(edit, &QPlainTextEdit::textChanged, this, &EditorFields::edited);
    return edit;
}

void PlainFields::reset() {
    for (QLineEdit* edit : {siteName_, siteAddress_, email_, ticker_, lastModified_})
        edit->clear();
    for (QPlainTextEdit* edit : {description_, comments_, print_, linkPage_})
        edit->clear();
}

void PlainFields::show(const CardlinkerRecord& r, const QString& lastModified) {
    siteName_->setText(qs(r.siteName));
    siteAddress_->setText(qs(r.siteAddress));
    email_->setText(qs(r.emailAddress));
    ticker_->setText(qs(r.tickerText));
    lastModified_->setText(lastModified);
    description_->setPlainText(fromStored(r.description));
    comments_->setPlainText(fromStored(r.comments));
    print_->setPlainText(fromStored(r.printText));
    linkPage_->setPlainText(fromStored(r.linkPage));
}

void PlainFields::storeInto(CardlinkerRecord& r) const {
    r.siteName = siteName_->text().toStdString();
    r.siteAddress = siteAddress_->text().toStdString();
    r.emailAddress = email_->text().toStdString();
    r.tickerText = ticker_->text().toStdString();
    // A stored text keeps its exact bytes unless the user changed it.
    const auto store = [](std::string& field, const QPlainTextEdit* edit) {
        // The comparison is made against the stored text after conversion, so an unchanged text
        // keeps odd line ends byte for byte: a stored "a\nb" shows as "a\nb", compares equal and
        // is not rewritten as "a\r\nb".
        if (edit->toPlainText() != fromStored(field)) field = toStored(edit->toPlainText());
    };
    store(r.description, description_);
    store(r.comments, comments_);
    store(r.printText, print_);
    store(r.linkPage, linkPage_);
}

void PlainFields::setFieldsEnabled(bool on) {
    // Disabling a page also disables every control inside it.
    for (auto& [which, page] : pages_)
        page->setEnabled(on);
}

void PlainFields::focusFirstField() {
    pages_[FieldPage::AddressInfo]->setFocus();
    // The address tab is made current first, so the site name field is on the visible tab when it
    // takes focus and its text is selected.
    addressTabs_->setCurrentIndex(0);
    siteName_->setFocus();
    siteName_->selectAll();
}

void PlainFields::copyText() {
    // This acts on whichever line or text control has keyboard focus, even one outside these
    // pages; with focus on any other widget, nothing happens.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->copy();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) edit->copy();
}

void PlainFields::pasteText() {
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) edit->paste();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) edit->paste();
}

} // namespace cl
