#pragma once
// The folders a search goes through: every collection in name order, each followed by its
// sub-collections; or only chosen collections, again with their sub-collections.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace cl {

// Paths without a trailing separator. Missing folders give an empty scope.
QStringList SearchScope(const QString& collectionsRoot, const QLocale& locale = QLocale::system());
QStringList ChosenScope(const QStringList& collections, const QLocale& locale = QLocale::system());

// The folder names directly in `folder`, sorted without regard to case.
QStringList SubFolderNames(const QString& folder, const QLocale& locale);

} // namespace cl
