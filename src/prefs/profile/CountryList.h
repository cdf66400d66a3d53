#pragma once
// The country lines offered by the editor and the user profile: English name, " -- ", the
// two-letter code, alphabetical.

#include <QStringList>

namespace cl {

const QStringList& CountryList();

} // namespace cl
