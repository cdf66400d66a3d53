#pragma once
// The link page made for the web browser: the lines of a cardlinker's link page field as an HTML
// page shaped by the link page options of the preferences. Every field is outside input, so all of
// it is escaped and only web, FTP and mail addresses become links.

#include <QDateTime>
#include <QSize>
#include <QString>

#include <filesystem>
#include <optional>

namespace cl {

struct Settings;

struct LinkPageOptions {
    bool includeTitle = true;
    bool numberLinks = false;
    bool addDivider = true;
    bool showGridlines = false;
    bool oddRowColoring = true;
    bool enableLinks = true;
    bool newWindowOnClick = true;
    bool includeTimeStamp = true;
    bool includeGraphics = true;
    bool includeHeader = true;
    bool includeFooter = true;
    bool countLinks = true;
    QString headerText;
    QString footerText;
};

LinkPageOptions LinkPageOptionsFrom(const Settings& settings);

struct LinkPageInput {
    QString siteName;
    QString lines; // the link page field
    QDateTime madeAt;
    std::optional<QSize> picture; // the HTML folder's "picture.gif" when it is there
};

inline constexpr char kDefaultLinkPageHeader[] = "This is a Cardlinker auto generated link page";

QString BuildLinkPage(const LinkPageInput& input, const LinkPageOptions& options);

// Writes the page into the HTML folder under a name of its own; the file, or nothing when it
// cannot be written.
std::optional<std::filesystem::path> WriteLinkPage(const std::filesystem::path& htmlFolder,
                                                   const QString& siteName, const QString& lines,
                                                   const LinkPageOptions& options);

} // namespace cl
