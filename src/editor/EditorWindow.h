#pragma once
// The editor window. Created at start and kept hidden; its tabs and commands arrive with the editor.

#include <QWidget>

namespace cl {

class TmainForm : public QWidget {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);
};

} // namespace cl
