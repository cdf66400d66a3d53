#pragma once
// What the mail window shows in each of its modes: a mailed package, a plain message, or a response
// to a cardlinker. Decided here from the mode, the package size and the cardlinker's record.

#include "document/CardlinkerRecord.h"

#include <QLocale>
#include <QString>

namespace cl {

enum class MailMode { Package, Plain, Response };

struct MailWindowTexts {
    QString sendCaption;
    QString topText;
    QString messageLabel;
    bool addressLabelShown = false;
};

// `packageSize` counts only in package mode. A response to a cardlinker without any address reads
// like a plain message at the top (`withoutAddress`).
MailWindowTexts MailTextsFor(MailMode mode, qint64 packageSize, bool withoutAddress = false,
                             const QLocale& locale = QLocale::system());

struct MailPrefill {
    QString to;
    QString subject;
    QString message;
};

// Plain: the cardlinker's e-mail address; response: its response address, subject and text.
// An address is only taken when it holds an at sign.
MailPrefill PrefillFor(MailMode mode, const CardlinkerRecord& record);

// Neither a response address nor an e-mail address: the user is asked before the window opens.
bool LacksResponseAddress(const CardlinkerRecord& record);

namespace message {
QString noResponseAddress();
inline const QString MailCollectionCaption = QStringLiteral("Mail collection");
inline const QString MailInstallerCaption = QStringLiteral("Mail Self Contained Installer");
} // namespace message

} // namespace cl
