#pragma once
// The short form of a site address that the hub's ticker shows.

#include <QString>

namespace cl {

// With "www." in it (any case): the text after "www." up to the next "/"; otherwise the text after
// the first "//" up to the next "/", or without "//" the address up to its first "/".
QString SiteHostName(const QString& address);

} // namespace cl
