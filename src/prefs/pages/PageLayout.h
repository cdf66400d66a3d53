#pragma once
// Small layout helpers shared by the preferences pages.

#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace cl::page_layout {

// A group box with a vertical layout, added to `parent`'s layout.
inline QVBoxLayout* group(QLayout* parent, const QString& caption) {
    auto* box = new QGroupBox(caption, parent->parentWidget());
    parent->addWidget(box);
    return new QVBoxLayout(box);
}

inline QWidget* page(QVBoxLayout*& layout) {
    auto* widget = new QWidget;
    layout = new QVBoxLayout(widget);
    return widget;
}

inline void finish(QVBoxLayout* layout) {
    layout->addStretch();
}

} // namespace cl::page_layout
