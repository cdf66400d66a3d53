#pragma once
// Every notice and question of the store goes through this interface: the program shows its own
// message dialog, tests answer from a script.

#include <QString>
#include <QStringList>

namespace cl {

enum class Alignment { Center, Left };

namespace answer {
inline const QString Yes = QStringLiteral("Yes");
inline const QString No = QStringLiteral("No");
inline const QString YesToAll = QStringLiteral("Yes To All");
inline const QString NoToAll = QStringLiteral("No To All");
inline const QString OK = QStringLiteral("OK");
} // namespace answer

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Shows `text` with one button per caption and gives the caption of the pressed button; empty
    // when the dialog was closed without one.
    virtual QString ask(const QString& text, const QStringList& buttons, Alignment alignment) = 0;

    // A centred notice with "OK".
    void inform(const QString& text) { ask(text, {answer::OK}, Alignment::Center); }
};

} // namespace cl
