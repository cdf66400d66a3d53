#pragma once
// The password window of a launched cardlinker. Created at start and kept hidden until launching is built.

#include <QWidget>

namespace cl {

class TpasswordsForm : public QWidget {
    Q_OBJECT
public:
    explicit TpasswordsForm(QWidget* parent = nullptr);
};

} // namespace cl
