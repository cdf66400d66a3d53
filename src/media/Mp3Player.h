#pragma once
// The MP3 player. Created at start and kept hidden until playing is built.

#include <QWidget>

namespace cl {

class Tmp3Form : public QWidget {
    Q_OBJECT
public:
    explicit Tmp3Form(QWidget* parent = nullptr);
};

} // namespace cl
