#pragma once
// The preferences window. Created at start and kept hidden until its pages are built.

#include <QWidget>

namespace cl {

class TbrowserPrefsForm : public QWidget {
    Q_OBJECT
public:
    explicit TbrowserPrefsForm(QWidget* parent = nullptr);
};

} // namespace cl
