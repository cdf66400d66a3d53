#pragma once
// The drop info window: the user's contact data in read-only fields, each of which can be dragged
// as text into another program (a web form, a mail, an editor). The window is borderless, stays
// on top and is moved by dragging its background.

#include "DropInfoFields.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace cl {

// A read-only field whose text leaves by drag and drop (copy or link).
class DragTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit DragTextField(const QString& text, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

// The drag starts once the pointer has left the few pixels around the field's top-left corner.
bool StartsFieldDrag(const QPoint& pointer, const QString& text);

class DropInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit DropInfoWindow(const DropInfoFields& fields, QWidget* parent = nullptr);

    DragTextField* field(int i) const { return fields_[i]; }
    QPushButton* okButton() const { return ok_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<DragTextField*, kDropInfoFieldCount> fields_{};
    QPushButton* ok_;
    std::optional<QPoint> grab_;
};

} // namespace cl
