/*
 * Implements the drop info window and its draggable fields. A field tracks its own left-button
 * press and, once the pointer has moved a few pixels and is outside the top-left corner, starts a
 * drag carrying its whole text. The window remembers where its background was grabbed and follows
 * the pointer, and paints its own border because it has no frame.
 */
#include "DropInfoWindow.h"

#include <QDrag>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace cl {

bool StartsFieldDrag(const QPoint& pointer, const QString& text) {
    constexpr int kCorner = 10;
    if (text.isEmpty()) return false;
    // For example, (5,5) lies inside the 10 by 10 corner and gives false, while (12,5) gives true;
    // empty text never drags.
    return !(pointer.x() < kCorner && pointer.y() < kCorner);
}

DragTextField::DragTextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setReadOnly(true);
    setCursorPosition(0);
    setDragEnabled(false); // our own drag below carries the whole text, not a selection
    if (!text.isEmpty()) setCursor(Qt::OpenHandCursor);
}

void DragTextField::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    // The base handler is not called, so a press neither moves the cursor nor starts a selection,
    // and accepting keeps the press from reaching the window's own move handling.
    event->accept();
}

void DragTextField::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!pressed_ || event->buttons() != Qt::LeftButton || !StartsFieldDrag(at, text())) return;
    // Movement under 3 pixels of Manhattan distance from the press still counts as a click.
    if ((at - pressedAt_).manhattanLength() < 3) return;
    // Clearing the flag allows only one drag per press.
    pressed_ = false;
    auto* mime = new QMimeData;
    mime->setText(text());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The drag is parented to the field and takes the mime data; copy is the default of the
    // offered actions.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

DropInfoWindow::DropInfoWindow(const DropInfoFields& fields, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Drop Info"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* form = new QFormLayout;
    for (int i = 0; i < kDropInfoFieldCount; ++i) {
        fields_[i] = new DragTextField(fields[i].value, this);
        fields_[i]->setMinimumWidth(200);
        form->addRow(fields[i].label, fields_[i]);
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Drag and drop on field!"), this));
    bottom->addStretch();
    bottom->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(bottom);
}

void DropInfoWindow::mousePressEvent(QMouseEvent* event) {
    // The offset between the pointer and the window's corner is kept, so the window moves without
    // jumping to the pointer.
    if (event->button() == Qt::LeftButton) grab_ = event->globalPosition().toPoint() - pos();
}

void DropInfoWindow::mouseMoveEvent(QMouseEvent* event) {
    if (grab_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - *grab_);
}

void DropInfoWindow::mouseReleaseEvent(QMouseEvent*) {
    grab_.reset();
}

// Without a frame the window needs an edge of its own.
void DropInfoWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrinking the rectangle by one pixel keeps the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace cl
