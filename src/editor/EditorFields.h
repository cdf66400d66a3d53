#pragma once
// The field tabs of the editor as its window sees them. The window runs the life cycle of the open
// cardlinker (open, change tracking, save, delete, its picture); the tabs hold the record's fields
// in their controls.

#include "document/CardlinkerRecord.h"

#include <QObject>
#include <QString>

class QWidget;

namespace cl {

// The tabs that show fields. The window adds them to its tab widget in its own order, with its own
// "Password" and "Selector" tabs between them.
enum class FieldPage { AddressInfo, Content, LinkPage, Location, Classification };

enum class PrintCommand { Print, PrintOne, PrintSetup };

class EditorFields : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~EditorFields() override = default;

    // The same widget every time; the tab widget that it is added to owns it from then on.
    virtual QWidget* page(FieldPage which) = 0;
    // Adds a sub-tab of the window's own (the attachment list) to the "Content" tab, as the last one.
    virtual void addContentSubTab(QWidget* page, const QString& caption) = 0;

    // Empties every field and restores the defaults of a new record.
    virtual void reset() = 0;
    // Shows `record`; `lastModified` is the file's last-write time as the "Last Modified" field shows it.
    virtual void show(const CardlinkerRecord& record, const QString& lastModified) = 0;
    // The fields as they stand, written over `record`; fields that no tab shows keep their values.
    virtual void storeInto(CardlinkerRecord& record) const = 0;
    virtual void setFieldsEnabled(bool on) = 0;
    // Brings "Address Info" and its "Address" sub-tab to the front and focuses the site name, selected.
    virtual void focusFirstField() = 0;
    // Whether the window shows a picture: the map of the "Location" tab is drawn only then.
    virtual void setPictureShown(bool shown) = 0;
    // "Copy Text" and "Paste Text" of the Edit menu.
    virtual void copyText() = 0;
    virtual void pasteText() = 0;

signals:
    void edited();                         // the user changed a field
    void kindChosen(const QString& kind);  // "0", "1" or "2": the picture's hint follows the kind
    void statusHint(const QString& text);  // for the window's status bar
    void launchAddress(const QString& address); // a link in a text field or the ticker preview
    void printRequested(PrintCommand command);  // the buttons of the "Print" sub-tab
    void preferencesRequested(const QString& page); // a "Settings" button, by preferences page name
};

} // namespace cl
