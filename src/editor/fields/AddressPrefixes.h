#pragma once
// The beginnings of addresses that the site address field's context menu offers.

#include <QString>
#include <QStringList>

namespace cl {

// The menu's entries, in order.
const QStringList& AddressPrefixCaptions();
// What an entry inserts: its own caption, except "ftp://", which inserts "ftp://www.".
QString AddressPrefixText(const QString& caption);
// `text` with the entry's text inserted at `cursor` (clamped to the text).
QString InsertAddressPrefix(const QString& text, int cursor, const QString& caption);

} // namespace cl
