/*
 * Fills an editable combo box from the AddressHistory and completes typed text inline. Each edit
 * by the user records the text and restarts a single-shot timer. When the timer fires, complete()
 * appends the rest of the first matching entry.
 */
#include "AddressHistoryBox.h"

#include <QLineEdit>

namespace cl {

AddressHistoryBox::AddressHistoryBox(AddressHistory& history, QWidget* parent)
    : QComboBox(parent), history_(history) {
    setEditable(true);
    // Enter does not add the text to the list; the list changes only through refill().
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // our own completion, after a pause in typing
    setMaxVisibleItems(15);
    completionTimer_.setSingleShot(true);
    completionTimer_.setInterval(kCompletionDelayMs);
    connect(&completionTimer_, &QTimer::timeout, this, &AddressHistoryBox::complete);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        typed_ = text;
        completionTimer_.start();
    });
    refill();
}

void AddressHistoryBox::refill() {
    const QString text = currentText();
    clear();
    addItems(history_.entries());
    setEditText(text);
}

// The completed part is selected, so the next key typed replaces it.
void AddressHistoryBox::complete() {
    QLineEdit* edit = lineEdit();
    // Completes only when the text is still what the user typed and the cursor stands at its end.
    if (edit->text() != typed_ || edit->cursorPosition() != typed_.size()) return;
    const QString found = history_.completion(typed_);
    if (found.isEmpty() || found.size() == typed_.size()) return;
    edit->setText(typed_ + found.mid(typed_.size()));
    edit->setSelection(typed_.size(), found.size() - typed_.size());
}

} // namespace cl
