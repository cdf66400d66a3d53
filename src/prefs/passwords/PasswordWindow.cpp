/*
 * Shows one password entry in three read-only rows of a stay-on-top window. setEntry keeps each
 * real value in its Row and shows it either plain or as asterisks, while the copy buttons and
 * drags use the stored value, not the field text. The event filter on each field turns a left
 * press followed by a long enough move into a drag of that value. Hiding the window clears every
 * value.
 */
#include "prefs/passwords/PasswordWindow.h"

#include <QDrag>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace cl {

namespace {
// Manhattan distance in pixels that a pressed pointer must exceed before a drag starts.
constexpr int kDragDistance = 10;
}

TpasswordsForm::TpasswordsForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), clipboard_(this) {
    setWindowTitle(QStringLiteral("Password"));
    auto* grid = new QGridLayout(this);
    const char* labels[] = {"User", "Password", "Optional"};
    for (int i = 0; i < 3; ++i) {
        Row& row = rows_[i];
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i, 0);
        row.field = new QLineEdit(this);
        row.field->setReadOnly(true);
        row.field->setMinimumWidth(200);
        row.field->installEventFilter(this);
        grid->addWidget(row.field, i, 1);
        row.copy = new QPushButton(QStringLiteral("Copy"), this);
        row.copy->setToolTip(QStringLiteral("Copy"));
        row.copy->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(row.copy, i, 2);
        // Copies the Row's value rather than the field text, so a masked password is copied in
        // full.
        connect(row.copy, &QPushButton::clicked, this, [this, i] { clipboard_.copy(rows_[i].value); });
    }
}

void TpasswordsForm::setEntry(const PasswordEntry& entry, bool copyButtons, bool asAsterisks) {
    const std::string* values[] = {&entry.user, &entry.password, &entry.optional};
    for (int i = 0; i < 3; ++i) {
        Row& row = rows_[i];
        row.value = QString::fromStdString(*values[i]);
        // The user row (index 0) is never masked.
        const bool masked = asAsterisks && i > 0;
        // A masked value keeps its length: a three-letter password shows as "***".
        row.field->setText(masked ? QString(row.value.size(), QLatin1Char('*')) : row.value);
        // An empty value hides its copy button even when copy buttons are wanted.
        row.copy->setVisible(copyButtons && !row.value.isEmpty());
    }
}

void TpasswordsForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A press in a non-empty field and a move of more than ten pixels drags its real value.
bool TpasswordsForm::eventFilter(QObject* watched, QEvent* event) {
    for (Row& row : rows_) {
        if (watched != row.field) continue;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press with another button, or on an empty value, arms no drag.
            row.pressed = mouse->button() == Qt::LeftButton && !row.value.isEmpty();
            row.pressedAt = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            row.pressed = false;
        } else if (event->type() == QEvent::MouseMove && row.pressed) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->position().toPoint() - row.pressedAt).manhattanLength() > kDragDistance) {
                row.pressed = false;
                auto* drag = new QDrag(row.field);
                auto* mime = new QMimeData;
                mime->setText(row.value);
                drag->setMimeData(mime);
                drag->exec(Qt::CopyAction | Qt::LinkAction);
                // The move that starts the drag is filtered out, so the field itself does not
                // receive it.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The values do not stay in the hidden window.
void TpasswordsForm::hideEvent(QHideEvent* event) {
    // Empties all three values and fields and hides the copy buttons before the window is hidden.
    setEntry({}, false, false);
    QWidget::hideEvent(event);
}

} // namespace cl
