/*
 * Makes the Save As decisions that do not need the dialog: the starting name for each save mode,
 * the checks a typed name goes through, the ".gif" ending, whether a folder lies inside the
 * collections, and whether a save replaces a file. ProposedName dispatches on SaveMode to one
 * helper per kind. CheckSave runs its checks in a fixed order and stops at the first refusal. The
 * folder tests clean both paths first, so trailing separators and "." parts do not change the
 * answer.
 */
#include "SaveAsRules.h"

#include "collections/store/FolderListing.h"
#include "collections/store/StoreFolders.h"
#include "collections/store/StoreMessages.h"
#include "create/FileNameRules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

namespace cl {

namespace {

const QString kGif = QStringLiteral(".gif");
const QString kUntitled = QStringLiteral("Untitled-");
// The longest file name the file systems take, in bytes.
constexpr int kNameLimit = 255;

// The host of an address as a file name: without a user or a port, and cut before anything the
// name rules refuse, so that the name proposed is one the dialog takes.
QString hostAsName(const QString& host) {
    static const QRegularExpression refusedCharacter(QStringLiteral(R"([\\%*/:;<>?|])"));
    const QString withoutUser = host.mid(host.lastIndexOf(QLatin1Char('@')) + 1);
    return withoutUser.left(withoutUser.indexOf(refusedCharacter));
}

QString nameForWebSite(const SaveAsRequest& request, const QStringList& gifNames) {
    QString address = request.siteAddress;
    // An address with a backslash is treated as a local path: "C:\Sites\home.htm" gives "home".
    if (address.contains(QLatin1Char('\\'))) {
        const QString last = address.mid(address.lastIndexOf(QLatin1Char('\\')) + 1);
        const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? last : last.left(dot);
    }
    if (address.contains(QLatin1String("://"))) {
        const qsizetype www = address.indexOf(QLatin1String("://www."), 0, Qt::CaseInsensitive);
        if (www >= 0) address.remove(www + 3, 4);
        const qsizetype first = address.indexOf(QLatin1Char('/'));
        const qsizetype second = address.indexOf(QLatin1Char('/'), first + 1);
        const qsizetype third = address.indexOf(QLatin1Char('/'), second + 1);
        return hostAsName(address.mid(second + 1, third < 0 ? -1 : third - second - 1)) + kGif;
    }
    // An existing file keeps its own name when the address is neither a path nor a URL.
    if (!request.isNew) return request.currentFileName;
    if (!address.isEmpty()) return address + kGif;
    // A new file without an address gets the next Untitled number from the folder's names.
    return kUntitled + QString::number(NextUntitledNumber(gifNames)) + kGif;
}

QString nameForEmail(const QString& address) {
    if (address.isEmpty()) return QStringLiteral("who@where.gif");
    QString text = address.contains(QLatin1String("mailto:"), Qt::CaseInsensitive)
                       ? address.mid(address.indexOf(QLatin1Char(':')) + 1)
                       : address;
    return text.section(QLatin1Char(':'), 0, 0) + kGif;
}

QString existingNameIn(const QString& folder, const QString& name) {
    // The name is returned as it is spelled on disk, not as it was typed.
    for (const QString& present : ListCardlinkerFiles(folder))
        if (present.compare(name, Qt::CaseInsensitive) == 0) return present;
    return {};
}

SaveAsVerdict refused(const QString& message) {
    return {SaveAsVerdict::Kind::Refused, message, {}, {}};
}

} // namespace

bool IsKindMode(const QString& mode) {
    return mode == save_mode::WebSite || mode == save_mode::Email || mode == save_mode::Mp3;
}

bool IsChooserMode(const QString& mode) {
    return mode == save_mode::Zip || mode == save_mode::ExeBrowser;
}

int NextUntitledNumber(const QStringList& gifNames) {
    // At most nine digits, so toInt cannot overflow and highest + 1 stays within int.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    int highest = 0;
    for (const QString& name : gifNames) {
        // The prefix may appear anywhere and in any case: "untitled-7.gif" and "Untitled-12.GIF"
        // give 13, while "Untitled-3a.gif" is skipped.
        const qsizetype at = name.indexOf(kUntitled, 0, Qt::CaseInsensitive);
        if (at < 0) continue;
        const qsizetype start = at + kUntitled.size();
        const qsizetype dot = name.indexOf(QLatin1Char('.'), start);
        const QString number = name.mid(start, dot < 0 ? -1 : dot - start);
        if (wholeNumber.match(number).hasMatch()) highest = std::max(highest, number.toInt());
    }
    return highest + 1;
}

QString ProposedName(const SaveAsRequest& request, const QStringList& gifNames) {
    const QString& mode = request.SaveMode;
    if (mode == save_mode::WebSite) return nameForWebSite(request, gifNames);
    if (mode == save_mode::Email) return nameForEmail(request.emailAddress);
    if (mode == save_mode::Mp3)
        return request.siteName.isEmpty() ? QStringLiteral("Album name") : request.siteName + kGif;
    if (mode == save_mode::File)
        return request.preparedName.isEmpty() ? QFileInfo(request.sourceFile).fileName()
                                              : request.preparedName;
    // The chooser modes, and any other text, start with "*.*".
    return QStringLiteral("*.*");
}

QString WithGifExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // dot + 4 keeps the dot and three letters: "pic.GIFs" gives "pic.GIF", "pic.png" gives
    // "pic.png.gif", and "pic" gives "pic.gif".
    if (dot >= 0 && name.mid(dot + 1).startsWith(QLatin1String("gif"), Qt::CaseInsensitive))
        return name.left(dot + 4);
    return name + kGif;
}

bool IsCollectionFolder(const QString& folder, const QString& collectionsRoot) {
    if (folder.isEmpty()) return false;
    // With root "/c": "/c/a" gives "a" and is accepted, "/c" gives "." and is refused, and "/d"
    // gives "../d" and is refused. An absolute result, which relativeFilePath gives when no
    // relative path exists, is refused too.
    const QString relative = QDir(QDir::cleanPath(collectionsRoot)).relativeFilePath(QDir::cleanPath(folder));
    return !relative.isEmpty() && relative != QLatin1String(".") &&
           !relative.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(relative);
}

QString FolderAfterRename(const QString& folder, const QString& oldFolder, const QString& newFolder) {
    const QString cleaned = QDir::cleanPath(folder);
    const QString old = QDir::cleanPath(oldFolder);
    // The prefix must end at a separator, so "/C/Trips" is not moved when "/C/Trip" is renamed; an
    // empty folder is returned unchanged.
    if (folder.isEmpty() || (cleaned != old && !cleaned.startsWith(old + QLatin1Char('/')))) return folder;
    // "/C/Trips/2019" with "/C/Trips" renamed to "/C/Travel" gives "/C/Travel" + "/2019".
    return QDir::cleanPath(newFolder) + cleaned.mid(old.size());
}

QString StartingFolder(const QString& remembered, const QString& fallback, const QString& collectionsRoot) {
    // The remembered folder is tried first, and each candidate must both lie inside the
    // collections and still exist.
    for (const QString& folder : {remembered, fallback})
        if (IsCollectionFolder(folder, collectionsRoot) && QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    return QDir::cleanPath(collectionsRoot);
}

bool FolderTakesNewFiles(const QString& folder) {
    // The probe file is created in the folder and removed again when the QTemporaryFile is
    // destroyed.
    QTemporaryFile probe(withTrailingSeparator(folder) + QStringLiteral(".cardlinker-probe-XXXXXX"));
    return probe.open();
}

SaveAsVerdict CheckSave(const SaveAsRequest& request, const QString& folder, const QString& typed) {
    // The root itself, a folder outside it and a folder that no longer exists all get the same
    // message.
    if (!IsCollectionFolder(folder, request.collectionsRoot) || !QFileInfo(folder).isDir())
        return refused(saveas_message::RootChosen);
    const QString chosen = QDir::cleanPath(folder);
    // The chooser modes need only a folder, so the name checks are skipped.
    if (IsChooserMode(request.SaveMode)) return {SaveAsVerdict::Kind::Save, {}, {}, {}};

    QString name = typed.trimmed();
    if (name.isEmpty()) return refused(saveas_message::NoName);
    if (QString refusal = NameRefusal(name); !refusal.isEmpty()) return refused(refusal);
    // Collections list only ".gif" files: a dropped file saved without it would vanish from view.
    name = WithGifExtension(name);
    // The length is counted in UTF-8 bytes after ".gif" is added, so the ending counts toward the
    // 255.
    if (name.toUtf8().size() > kNameLimit) return refused(saveas_message::TooLong(kNameLimit));
    // Writability is probed only after the name has passed its checks.
    if (!FolderTakesNewFiles(chosen)) return refused(saveas_message::ReadOnlyFolder(chosen));

    // Names compare without regard to case: the file there is the one replaced, under its own name.
    if (const QString existing = existingNameIn(chosen, name); !existing.isEmpty())
        return {SaveAsVerdict::Kind::AskReplace, saveas_message::ReplaceQuestion(existing), existing,
                chosen + QLatin1Char('/') + existing};
    return {SaveAsVerdict::Kind::Save, {}, name, chosen + QLatin1Char('/') + name};
}

namespace saveas_message {

QString ReplaceQuestion(const QString& name) {
    return QStringLiteral("File ") + name + QStringLiteral(" already exists.\n\rDo you want to replace it?");
}

QString TooLong(int limit) {
    return QStringLiteral("This name is too long: a file name may have at most ") + QString::number(limit) +
           QStringLiteral(" bytes.") + message::LineBreaks + QStringLiteral("Please enter a shorter name.");
}

QString ReadOnlyFolder(const QString& folder) {
    return QStringLiteral("The collection \"") + FolderDisplayName(folder) +
           QStringLiteral("\" is read-only: no Cardlinker can be saved in it.") + message::LineBreaks +
           QStringLiteral("Please choose another collection.");
}

} // namespace saveas_message

} // namespace cl
