#pragma once
// A plain set of field pages: the main texts of a cardlinker in simple controls. The program uses
// it until the full field tabs take its place; every other field passes through a save unchanged.

#include "editor/EditorFields.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <map>

namespace cl {

class PlainFields final : public EditorFields {
    Q_OBJECT
public:
    PlainFields();
    ~PlainFields() override;

    QWidget* page(FieldPage which) override { return pages_.at(which); }
    void addContentSubTab(QWidget* page, const QString& caption) override {
        contentTabs_->addTab(page, caption);
    }
    void reset() override;
    void show(const CardlinkerRecord& record, const QString& lastModified) override;
    void storeInto(CardlinkerRecord& record) const override;
    void setFieldsEnabled(bool on) override;
    void focusFirstField() override;
    void setPictureShown(bool) override {}
    void copyText() override;
    void pasteText() override;

private:
    QLineEdit* line(QWidget* page, const QString& label);
    QPlainTextEdit* text(QTabWidget* tabs, const QString& caption);

    std::map<FieldPage, QWidget*> pages_;
    QTabWidget* addressTabs_ = nullptr;
    QTabWidget* contentTabs_ = nullptr;
    QLineEdit *siteName_ = nullptr, *siteAddress_ = nullptr, *email_ = nullptr, *ticker_ = nullptr;
    QPlainTextEdit *description_ = nullptr, *comments_ = nullptr, *print_ = nullptr, *linkPage_ = nullptr;
    QLineEdit* lastModified_ = nullptr;
};

} // namespace cl
