#pragma once
// Everything the info window shows about one cardlinker file, as texts: read once from the file
// (InfoSubject), then turned into the labels and values of its pages (InfoTexts). One-line values
// are cut to the window's width; empty ones say so.

#include "collections/store/FileFacts.h"
#include "collections/store/StoreFolders.h"
#include "document/CardlinkerRecord.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>

namespace cl {

inline const QString kNotDefined = QStringLiteral("Information not defined...");
inline const QString kNotSavedYet = QStringLiteral("The Cardlinker has not been saved yet!");
inline const QString kFileMissing =
    QStringLiteral("The file you are attempting to load cannot be located. Maybe it has been deleted?");
inline const QString kInvalidMailAddress = QStringLiteral(
    "This Cardlinker does not contain a valid e-mail address! Please define one in the editor!");

struct InfoSubject {
    QString path;
    bool fileExists = false;
    CardlinkerRecord record;
    qint64 fileSize = 0;
    QSize pictureSize{0, 0};
    QDateTime modified; // local time of the last write
    bool hasPasswords = false;
    QString location; // the full path as found on disk, or why it cannot be
};

InfoSubject ReadInfoSubject(const QString& path, CardlinkerReader& reader);

enum class CardlinkerKind { Web, Mail, Mp3 };
CardlinkerKind KindOfRecord(const CardlinkerRecord& record);

// A one-line value as shown: whole when narrower than 276 pixels, else the longest beginning
// narrower than 270 pixels and "..."; "Information not defined..." when empty.
QString CutToFit(const QString& text, const QFontMetrics& metrics);
// A multi-line value: "Information not defined..." when blank.
QString BlockText(const QString& text);

struct InfoTexts {
    CardlinkerKind kind = CardlinkerKind::Web;
    // "General" (and again on "Geographic")
    QString siteLabel, siteHint, siteName;
    QString siteAddress, emailAddress, emailHint;
    QString addressInfo, description, comments;
    bool descriptionButton = false, commentsButton = false;
    QString kindLabel, kindHint;
    // "Additional"
    QString fileName, fileSize, width, height, created, modified, location;
    QString creator, language, country, distributor, channel;
    QString autoRefresh, netId, revision, referral;
    QString ticker, tickerLink, printComment, passwordInfo;
    QString folderLabel, folderHint, folderPath;
    // "Link Page"
    QString linkPage;
};

InfoTexts MakeInfoTexts(const InfoSubject& subject, const StoreFolders& folders, const QFontMetrics& metrics,
                        const QLocale& locale = QLocale());

// An address a click may start an e-mail to.
bool IsMailAddress(const QString& address);
// The creator gets an e-mail only when the cardlinker has an e-mail address as well.
bool MayMailCreator(const CardlinkerRecord& record);

// The location marker of the "Geographic" map: the stored position scaled by 0.75. Without a known
// position (-20, -20, the value of an unreadable one) the map shows the no-location picture at
// 51, 61; the marker blinks only for a position right of the map's left edge.
struct MapMarker {
    bool known = false;
    QPoint at;
    bool blinks = false;
};
MapMarker MapMarkerFor(long long locationX, long long locationY);
inline constexpr QPoint kNoLocationAt{51, 61};

} // namespace cl
