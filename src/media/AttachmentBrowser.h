#pragma once
// The attachment panel of the browser window. Created at start and kept hidden until attachment viewing is built.

#include <QWidget>

namespace cl {

class TbrowserAttachForm : public QWidget {
    Q_OBJECT
public:
    explicit TbrowserAttachForm(QWidget* parent = nullptr);
};

} // namespace cl
