#pragma once
// The editor's field tabs: every control that shows a field of the open cardlinker, the helpers
// that fill fields, and the copy and paste of text.

#include "editor/EditorFields.h"
#include "editor/fields/AddressTab.h"
#include "editor/fields/ClassificationTab.h"
#include "editor/fields/ContentTabs.h"
#include "editor/fields/FrontPage.h"
#include "editor/fields/LocationTab.h"

#include <QHash>
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <optional>

namespace cl {

struct Settings;
class UserDialogs;

struct FieldTabsServices {
    Settings& settings;
    UserDialogs& dialogs;
    // The front page of the running web browser; nothing when none runs.
    FrontPageSource frontPage;
    // Edits a Cc or Bcc list (caption "Cc" or "Bcc"); false when cancelled. Empty: our own dialog.
    std::function<bool(const QString& caption, QString& list)> editAddressList;
    // Edits a long text in the bigger window; false when cancelled. Empty: our own window.
    std::function<bool(const QString& caption, QString& text)> editLongText;
};

class FieldTabs final : public EditorFields {
    Q_OBJECT
public:
    explicit FieldTabs(FieldTabsServices services, QObject* parent = nullptr);
    ~FieldTabs() override;

    QWidget* page(FieldPage which) override;
    void addContentSubTab(QWidget* page, const QString& caption) override;
    void reset() override;
    void show(const CardlinkerRecord& record, const QString& lastModified) override;
    void storeInto(CardlinkerRecord& record) const override;
    void setFieldsEnabled(bool on) override;
    void focusFirstField() override;
    void setPictureShown(bool shown) override;
    void copyText() override;
    void pasteText() override;

    // "Update Site Name" / "Update Site Address".
    void updateSiteNameFromBrowser();
    void updateSiteAddressFromBrowser();

    // The controls, for the window's own wiring and for tests.
    QTabWidget* addressInfoTabs() const { return addressInfo_; }
    QTabWidget* contentTabs() const { return content_; }
    AddressTab* address() const { return address_; }
    ResponseTab* response() const { return response_; }
    LongTextTab* description() const { return description_; }
    LongTextTab* comments() const { return comments_; }
    TickerTab* ticker() const { return ticker_; }
    PrintTab* print() const { return print_; }
    AutoRefreshTab* autoRefresh() const { return autoRefresh_; }
    LongTextTab* linkPage() const { return linkPage_; }
    LocationTab* location() const { return location_; }
    ClassificationTab* classification() const { return classification_; }
    QWidget* pasteTarget() const { return pasteTarget_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void watchField(QWidget* field);
    void connectEdits();
    void changed();
    void onKindChosen(const QString& kind);
    void editList(const QString& caption, std::string& list);
    void editLongText(const QString& caption, QPlainTextEdit* field);
    void followAddressOnMap();
    void pageBroughtToFront(QWidget* page);
    void focusField(QWidget* field, bool selectAll);
    QWidget* firstFieldOf(QWidget* page) const;
    void refreshDefaultsMenus();

    FieldTabsServices services_;
    QPointer<QTabWidget> addressInfo_;
    QPointer<QTabWidget> content_;
    QPointer<LongTextTab> linkPage_;
    QPointer<LocationTab> location_;
    QPointer<ClassificationTab> classification_;
    AddressTab* address_ = nullptr;
    ResponseTab* response_ = nullptr;
    LongTextTab* description_ = nullptr;
    LongTextTab* comments_ = nullptr;
    TickerTab* ticker_ = nullptr;
    PrintTab* print_ = nullptr;
    AutoRefreshTab* autoRefresh_ = nullptr;
    QList<QWidget*> textFields_;
    QHash<QObject*, QWidget*> targetOf_; // a field's inner widgets to the field
    QWidget* pasteTarget_ = nullptr;
    bool loading_ = false;
    bool enabled_ = true;
    // The values without a text control of their own: the lists, the kind and the switches (as the
    // file held them until the user flips one).
    CardlinkerRecord shown_;
};

} // namespace cl
