#pragma once
// The mail link a launch hands to the desktop's mail program, with the cardlinker's Cc and Bcc
// lists when their flags ask for them.

#include <QString>

namespace cl {

struct CardlinkerRecord;

// A text counts as a mail address when it holds an "@".
bool IsValidMailAddress(const QString& text);

// An address given to launch that goes to the mail program: a mail link, or a text with an "@" that
// is no web address (one beginning with "http", or with a path such as "www.site.example/@name").
bool LaunchesAsMail(const QString& address);

// "Mailto:" + the address (kept as it is when it already holds "mailto:" in any case), then
// "?cc=" with the Cc list joined by ", " and the Bcc list joined by "," behind "?bcc=" or "&bcc=".
// Header fields other than to, cc, bcc, subject and body are left out.
QString MailLink(const QString& address, const CardlinkerRecord& record);

} // namespace cl
