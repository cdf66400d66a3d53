#pragma once
// Copies a secret to the clipboard and takes it away again after a while, unless the clipboard was
// given something else meanwhile.

#include <QObject>
#include <QString>
#include <QTimer>

namespace cl {

inline constexpr int kClipboardClearMs = 30'000;

class ClipboardCopy : public QObject {
    Q_OBJECT
public:
    explicit ClipboardCopy(QObject* parent = nullptr, int clearAfterMs = kClipboardClearMs);

    void copy(const QString& value);
    // Clears the clipboard now when it still holds the copied value.
    void clearIfStillOurs();

private:
    QTimer clearTimer_;
    QString copied_;
};

} // namespace cl
