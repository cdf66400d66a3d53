#pragma once
// The password window of a launched cardlinker: user, password and optional value, read-only, each
// with a copy button when wanted; a value can be dragged into a web page's form.

#include "ClipboardCopy.h"
#include "document/PasswordStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace cl {

class TpasswordsForm : public QWidget {
    Q_OBJECT
public:
    explicit TpasswordsForm(QWidget* parent = nullptr);

    // Shows an entry; the password and optional values show as "*" when `asAsterisks`.
    void setEntry(const PasswordEntry& entry, bool copyButtons, bool asAsterisks);

    QLineEdit* field(int index) const { return rows_[index].field; }
    QPushButton* copyButton(int index) const { return rows_[index].copy; }
    // The real value behind a field, whatever it shows.
    QString value(int index) const { return rows_[index].value; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row {
        QLineEdit* field = nullptr;
        QPushButton* copy = nullptr;
        QString value;
        QPoint pressedAt;
        bool pressed = false;
    };
    std::array<Row, 3> rows_;
    ClipboardCopy clipboard_;
};

} // namespace cl
