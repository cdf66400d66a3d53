/*
 * Turns one cardlinker file into the window's texts in two steps. ReadInfoSubject takes a single
 * snapshot from disk. MakeInfoTexts then converts that snapshot, using the store folders, font
 * metrics and locale, into labels and values. One-line values pass through CutToFit and multi-line
 * ones through BlockText, so empty fields show a placeholder. MapMarkerFor separately converts a
 * stored position into map pixels.
 */
#include "InfoTexts.h"

#include "media/viewer/AttachmentSource.h"

#include "collections/store/PreviewRow.h"
#include "core/widgets/TextFit.h"
#include "document/PasswordStore.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace cl {

namespace {

// The comparison is strict, so a value exactly 276 pixels wide is shortened to under 270, while
// one 272 wide is shown whole.
constexpr int kWholeBelow = 276;
constexpr int kCutBelow = 270;

// QString::fromStdString decodes the record's std::string fields as UTF-8.
QString text(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

// The record, size, time, picture size and password flag are read only for an existing regular
// file. For an empty path, a missing file or a directory, they keep their defaults (empty record,
// 0, null time, 0 x 0, false). location is always set, and holds the message whenever the
// canonical path is empty.
InfoSubject ReadInfoSubject(const QString& path, CardlinkerReader& reader) {
    InfoSubject s;
    s.path = path;
    const QFileInfo file(path);
    s.fileExists = !path.isEmpty() && file.isFile();
    if (s.fileExists) s.record = reader.read(toFsPath(path)).record;
    if (s.fileExists) {
        s.fileSize = file.size();
        s.modified = file.lastModified();
        // QImageReader gives -1 x -1 for a picture it cannot read; expandedTo raises that to 0 x
        // 0.
        s.pictureSize = QImageReader(path).size().expandedTo({0, 0});
        s.hasPasswords = !PasswordStore::storedValue(toFsPath(path)).empty();
    }
    const QString found = file.canonicalFilePath();
    s.location = found.isEmpty() ? QStringLiteral("Path %1 does not exist!").arg(path) : found;
    return s;
}

// Only the exact strings "1" and "2" select Mail and Mp3; anything else, including an empty kind,
// counts as Web.
CardlinkerKind KindOfRecord(const CardlinkerRecord& record) {
    if (record.kind == "1") return CardlinkerKind::Mail;
    if (record.kind == "2") return CardlinkerKind::Mp3;
    return CardlinkerKind::Web;
}

// Emptiness is tested without trimming, unlike BlockText, so a value of only spaces is measured
// and shown instead of being replaced by the placeholder.
QString CutToFit(const QString& value, const QFontMetrics& metrics) {
    if (value.isEmpty()) return kNotDefined;
    if (metrics.horizontalAdvance(value) < kWholeBelow) return value;
    return ShortenToWidth(value, kCutBelow, metrics);
}

QString BlockText(const QString& value) {
    return value.trimmed().isEmpty() ? kNotDefined : value;
}

// Any '@' anywhere is enough, so "a@" passes.
bool IsMailAddress(const QString& address) {
    return address.contains(QLatin1Char('@'));
}

bool MayMailCreator(const CardlinkerRecord& record) {
    return IsMailAddress(text(record.creator)) && !record.emailAddress.empty();
}

InfoTexts MakeInfoTexts(const InfoSubject& subject, const StoreFolders& folders, const QFontMetrics& metrics,
                        const QLocale& locale) {
    const CardlinkerRecord& r = subject.record;
    const auto cut = [&](const std::string& value) { return CutToFit(text(value), metrics); };
    InfoTexts t;
    t.kind = KindOfRecord(r);
    switch (t.kind) {
    case CardlinkerKind::Web:
        t.siteLabel = QStringLiteral("Site:");
        t.siteHint = QStringLiteral("The site this Cardlinker covers");
        t.kindLabel = QStringLiteral("www");
        t.kindHint = QStringLiteral("Type of Cardlinker - www");
        break;
    case CardlinkerKind::Mail:
        t.siteLabel = QStringLiteral("Contact:");
        t.siteHint = QStringLiteral("E-mail contact");
        t.kindLabel = QStringLiteral("E-mail");
        t.kindHint = QStringLiteral("Type of Cardlinker - e-mail");
        break;
    case CardlinkerKind::Mp3:
        t.siteLabel = QStringLiteral("Album Name:");
        t.siteHint = QStringLiteral("MP3 album name");
        t.kindLabel = QStringLiteral("MP3");
        t.kindHint = QStringLiteral("Type of Cardlinker - MP3");
        break;
    }
    t.emailHint = t.kind == CardlinkerKind::Web
                      ? QStringLiteral("The site e-mail address. Click to generate an e-mail")
                      : QStringLiteral("The e-mail address. Click to generate an e-mail");
    t.siteName = cut(r.siteName);
    t.siteAddress = cut(r.siteAddress);
    t.emailAddress = cut(r.emailAddress);
    t.addressInfo = BlockText(text(r.addressInfo));
    t.description = BlockText(text(r.description));
    t.comments = BlockText(text(r.comments));
    // The buttons follow the raw text, so a blank description shows kNotDefined and offers no
    // button.
    t.descriptionButton = !text(r.description).trimmed().isEmpty();
    t.commentsButton = !text(r.comments).trimmed().isEmpty();

    t.fileName = subject.path.isEmpty() ? kNotSavedYet : fileNameOf(subject.path);
    t.fileSize = KilobyteText(subject.fileSize, locale);
    t.width = QString::number(subject.pictureSize.width()) + QStringLiteral(" pixels");
    t.height = QString::number(subject.pictureSize.height()) + QStringLiteral(" pixels");
    t.created = r.created.empty() ? kNotSavedYet : text(r.created);
    t.modified = subject.fileExists ? FileDateText(subject.modified, locale) : kNotSavedYet;
    t.location = subject.location;
    t.creator = cut(r.creator);
    t.language = cut(r.language);
    t.country = cut(r.country);
    t.distributor = cut(r.distributor);
    t.channel = text(r.channel);
    // A value of 0 reads "Off"; any other number is shown as it is, so 30 gives "30 seconds".
    t.autoRefresh = r.refreshSeconds == 0 ? QStringLiteral("Off")
                                          : QString::number(r.refreshSeconds) + QStringLiteral(" seconds");
    t.netId = r.netId == "9" ? QStringLiteral("Public") : text(r.netId);
    t.revision = r.revision.empty() ? QStringLiteral("1.00") : text(r.revision);
    // Only exactly "0" means No; an empty flag reads "Yes".
    t.referral = r.referFlag == "0" ? QStringLiteral("No") : QStringLiteral("Yes");
    t.ticker = cut(r.tickerText);
    t.tickerLink = cut(r.tickerAddress);
    t.printComment = cut(r.printText);
    t.passwordInfo = subject.hasPasswords
                         ? QStringLiteral("This Cardlinker contains password information")
                         : QStringLiteral("This Cardlinker does not contain password information");
    const QString folder = folderOfFile(subject.path);
    // The folder kind picks both the labels and the root the shown path is made relative to; any
    // kind other than Collection is treated as a channel.
    const bool collection = folderKind(folder, folders) == FolderKind::Collection;
    t.folderLabel = collection ? QStringLiteral("Collection Path:") : QStringLiteral("Channel Path:");
    t.folderHint = collection ? QStringLiteral("The path to this collection")
                              : QStringLiteral("The path to this channel");
    t.folderPath =
        CutToFit(RelativeName(folder, collection ? folders.collectionsRoot : folders.channelsRoot), metrics);
    // A blank link page becomes a null string; otherwise the original, untrimmed text is kept.
    t.linkPage = text(r.linkPage).trimmed().isEmpty() ? QString() : text(r.linkPage);
    return t;
}

// Only the exact pair (-20, -20) is unknown. (101, 41) scales to 75.75 and 30.75, which truncate
// to (75, 30), and -3 becomes -2.
MapMarker MapMarkerFor(long long locationX, long long locationY) {
    MapMarker m;
    m.known = !(locationX == -20 && locationY == -20);
    // Truncated towards zero; a hand-made file may hold any number.
    const auto scaled = [](long long v) { return static_cast<int>(std::clamp(v * 0.75, -1e6, 1e6)); };
    m.at = m.known ? QPoint(scaled(locationX), scaled(locationY)) : kNoLocationAt;
    // x must be strictly positive: a stored x of 0 or 1 scales to 0, so the marker never blinks
    // and MapWithMarker draws nothing.
    m.blinks = m.known && m.at.x() > 0;
    return m;
}

} // namespace cl
