#pragma once
// Plain text with its web and mail addresses made clickable, for the read-only text boxes.

#include <QString>

namespace cl {

// HTML that shows `plain` as it is (line breaks and spaces kept) with every address a link; mail
// addresses link as "mailto:".
QString LinkedHtml(const QString& plain);

// What a click on a link starts: a web address, or an e-mail to the address after "mailto:".
struct LinkTarget {
    bool mail = false;
    QString address;
};
LinkTarget TargetOfLink(const QString& href);

} // namespace cl
