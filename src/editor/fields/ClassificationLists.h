#pragma once
// The choices of the "Language" and "Country" lists, line by line as the lists show them.

#include <QStringList>

namespace cl {

// Language names with their two-letter codes, an empty line before each new initial letter.
const QStringList& LanguageLines();
// Country names with their two-letter codes.
const QStringList& CountryLines();

} // namespace cl
