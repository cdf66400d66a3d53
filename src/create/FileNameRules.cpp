/*
 * Checks names typed for new files and folders. IsValidFileName looks at the last path part and
 * the folder before it, IsPlainName refuses names that are not a single entry, and NameRefusal
 * combines both with a control-character test into the message to show.
 */
#include "FileNameRules.h"

#include <QFileInfo>

#include <algorithm>

namespace cl {

bool IsValidFileName(const QString& text) {
    const qsizetype split = text.lastIndexOf(QLatin1Char('/'));
    const QString name = text.mid(split + 1);
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (QStringLiteral("\\%*/:;<>?|").contains(c)) return false;
    if (split < 0) return true;
    // "a/b" has split 1 and checks that "a" is a folder; split 0, as in "/b", checks the root.
    return QFileInfo(split == 0 ? QStringLiteral("/") : text.left(split)).isDir();
}

bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/'));
}

QString NameRefusal(const QString& typed) {
    // The plain-name test runs first, so a name with "/" gets the plain-name message, not the
    // characters one.
    if (!IsPlainName(typed)) return QString::fromLatin1(kNotAPlainNameMessage);
    const bool control = std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 32; });
    if (control || !IsValidFileName(typed)) return QString::fromLatin1(kInvalidFileNameMessage);
    return {};
}

} // namespace cl
