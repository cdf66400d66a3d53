#pragma once
// Which addresses may be handed to a browser. A cardlinker's address is outside input: it may open
// a web, FTP or local page, but never run script in whatever page the window shows (a "javascript:"
// address) or reach the browser's own pages.

#include <QString>

#include <optional>

namespace cl {

// The address as the browser gets it: "www.example.com" becomes "http://www.example.com", a path
// beginning with "/" a file address; nothing for an empty address or any other scheme.
std::optional<QString> BrowserAddress(const QString& address);

} // namespace cl
