#pragma once
// Where a cardlinker's site may offer an enhanced version: below "cardlinker/full/" of the site's
// root, and below the same path in the folder of the site address.

#include <QString>
#include <QUrl>

namespace cl {

inline constexpr const char* kEnhancedVersionPath = "cardlinker/full/";

struct SiteLocations {
    QUrl root;   // scheme, host and port with the path "/"; invalid when the address names no web site
    QUrl folder; // the address's folder; empty when it has none below the root
};

// Only http and https addresses count; an address without a scheme is taken as http. User names,
// passwords, queries and fragments of the address never travel with the check.
SiteLocations SiteLocationsOf(const QString& siteAddress);

// base + "cardlinker/full/" + the file name, every character of the name that is not plainly safe in
// a path escaped (so "#", "?", "%" and "/" stay part of the name).
QUrl EnhancedVersionUrl(const QUrl& base, const QString& fileName);

} // namespace cl
