#pragma once
// The information text of one attachment: its file name, the text kept with it, and its type. The
// attachment lists show it read-only ("OK" only); the editor lets the text be changed and saved.

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace cl {

class AttachmentInfoDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;

    AttachmentInfoDialog(const QString& name, const QString& infoText, bool editable,
                         QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* typeIcon() const { return icon_; }
    QLabel* typeLabel() const { return type_; }

    // The text as it is now, and whether it differs from the one shown at opening.
    QString text() const { return text_->toPlainText(); }
    bool changed() const { return text() != shownText_; }

private:
    QLabel* title_;
    QPlainTextEdit* text_;
    QPushButton* save_;
    QPushButton* cancel_;
    QLabel* icon_;
    QLabel* type_;
    QString shownText_;
};

// Read-only, from an attachment list.
void ShowAttachmentInfo(const QString& name, const QString& infoText, QWidget* parent = nullptr);
// Editable: the new text when "Save" was pressed and the text changed.
std::optional<QString> EditAttachmentInfo(const QString& name, const QString& infoText,
                                          QWidget* parent = nullptr);

} // namespace cl
