#pragma once
// The bigger edit window for the editor's long texts: the text with clickable addresses, "OK" and
// "Cancel", and File and Edit menus.

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace cl {

class BigEditWindow : public QDialog {
    Q_OBJECT
public:
    BigEditWindow(const QString& caption, const QString& text, QWidget* parent = nullptr);

    QString text() const { return area_->toPlainText(); }
    QPlainTextEdit* area() const { return area_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QMenu* editMenu() const { return editMenu_; }
    QAction* copyAction() const { return copy_; }
    QAction* pasteAction() const { return paste_; }
    QAction* deleteAction() const { return delete_; }
    QAction* selectAllAction() const { return selectAll_; }
    // Brings the Edit menu's items up to date: what they may do right now.
    void updateEditMenu();

    std::function<void(const QString&)> launchAddress;

private:
    void pasteKeepingView();
    void printText();

    QPlainTextEdit* area_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QMenu* editMenu_;
    QAction* copy_;
    QAction* paste_;
    QAction* delete_;
    QAction* selectAll_;
};

// Opens the window modally on `text`; on "OK" or "Close" `text` takes the window's text.
bool EditInBigWindow(const QString& caption, QString& text, std::function<void(const QString&)> launch,
                     QWidget* parent = nullptr);

} // namespace cl
