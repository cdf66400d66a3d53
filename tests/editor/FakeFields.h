/*
 * Replaces the real field tabs with five plain pages holding four line edits, plus a tab widget on
 * the Content page, and maps four record fields in both directions. Typing into any of the four
 * edits forwards EditorFields::edited. show only calls setText, so loading a record counts as no
 * edit. The public members let tests type into fields and inspect what the window passed in,
 * namely lastModified and pictureShown.
 */
#pragma once
// Field tabs for the window's tests: a few line edits on plain pages, honest about the interface.

#include "editor/EditorFields.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <map>

namespace cl::test {

class FakeFields final : public EditorFields {
public:
    // Pages are created without a parent and stay owned here until the window takes them. There
    // are no Password or Selector pages, so page() for those throws from map::at.
    FakeFields() {
        for (FieldPage which : {FieldPage::AddressInfo, FieldPage::Content, FieldPage::LinkPage,
                                FieldPage::Location, FieldPage::Classification})
            pages_[which] = new QWidget;
        auto* address = new QVBoxLayout(pages_[FieldPage::AddressInfo]);
        // The loop over pointers to the members creates, lays out and wires all three Address
        // edits in the same way.
        for (QLineEdit** edit : {&siteName, &siteAddress, &email}) {
            *edit = new QLineEdit;
            address->addWidget(*edit);
            // textEdited fires only for user input, not for setText, which keeps show from
            // counting as an edit.
            connect(*edit, &QLineEdit::textEdited, this, &EditorFields::edited);
        }
        // Parenting to the Content page means the page deletes the tab widget and everything in
        // it.
        contentTabs = new QTabWidget(pages_[FieldPage::Content]);
        description = new QLineEdit;
        contentTabs->addTab(description, QStringLiteral("Description"));
        connect(description, &QLineEdit::textEdited, this, &EditorFields::edited);
    }
    // A page that was given a parent is left to that parent to delete, so it is not deleted twice.
    ~FakeFields() override {
        // Pages never added to a tab widget are still ours.
        for (auto& [which, page] : pages_)
            if (!page->parent()) delete page;
    }

    QWidget* page(FieldPage which) override { return pages_.at(which); }
    void addContentSubTab(QWidget* page, const QString& caption) override {
        contentTabs->addTab(page, caption);
    }
    // Only the text is cleared; lastModified and pictureShown keep their values.
    void reset() override {
        for (QLineEdit* edit : edits())
            edit->clear();
    }
    // Only four record fields reach the screen; the record's other fields are ignored.
    void show(const CardlinkerRecord& r, const QString& modified) override {
        siteName->setText(QString::fromStdString(r.siteName));
        siteAddress->setText(QString::fromStdString(r.siteAddress));
        email->setText(QString::fromStdString(r.emailAddress));
        description->setText(QString::fromStdString(r.description));
        lastModified = modified;
    }
    // Writes only those four fields and leaves the rest of the record as the caller passed it.
    void storeInto(CardlinkerRecord& r) const override {
        r.siteName = siteName->text().toStdString();
        r.siteAddress = siteAddress->text().toStdString();
        r.emailAddress = email->text().toStdString();
        r.description = description->text().toStdString();
    }
    void setFieldsEnabled(bool on) override {
        for (QLineEdit* edit : edits())
            edit->setEnabled(on);
    }
    void focusFirstField() override {
        siteName->setFocus();
        siteName->selectAll();
    }
    void setPictureShown(bool shown) override { pictureShown = shown; }
    // Clipboard text commands do nothing in this fake.
    void copyText() override {}
    void pasteText() override {}

    QLineEdit *siteName = nullptr, *siteAddress = nullptr, *email = nullptr, *description = nullptr;
    QTabWidget* contentTabs = nullptr;
    QString lastModified;
    bool pictureShown = false;

private:
    std::vector<QLineEdit*> edits() const { return {siteName, siteAddress, email, description}; }
    std::map<FieldPage, QWidget*> pages_;
};

} // namespace cl::test
