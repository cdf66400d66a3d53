#pragma once
// The editor's Cc and Bcc lists: a plain text of addresses, one a line by convention (nothing is
// checked), edited in a small dialog with "OK", "Cancel" and "File" and "Edit" menus.

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace cl {

enum class AddressListKind { Cc, Bcc };

// When the "Edit" menu opens: what its entries may do now.
struct ListEditEntries {
    bool copy = false;
    bool deleteSelected = false;
    bool paste = false;
    bool selectAll = false;
};
ListEditEntries ListEditEntriesFor(bool textSelected, bool clipboardHasText, bool editEmpty);

class AddressListDialog : public QDialog {
    Q_OBJECT
public:
    AddressListDialog(AddressListKind kind, const QString& list, QWidget* parent = nullptr);
    ~AddressListDialog() override;

    QPlainTextEdit* editor() const { return edit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QMenu* editMenu() const { return editMenu_; }
    QAction* copyEntry() const { return copy_; }
    QAction* pasteEntry() const { return paste_; }
    QAction* deleteEntry() const { return delete_; }
    QAction* selectAllEntry() const { return selectAll_; }
    QAction* closeEntry() const { return close_; }

    // Runs the dialog modally: the new list on "OK" (or "Close"), nothing on "Cancel".
    static std::optional<QString> edit(AddressListKind kind, const QString& list, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateEditMenu();

    QPlainTextEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QMenu* editMenu_;
    QAction* copy_;
    QAction* paste_;
    QAction* delete_;
    QAction* selectAll_;
    QAction* close_;
};

} // namespace cl
