/*
 * Path helpers for the store's folders. Every folder string goes through QDir::cleanPath and gets
 * exactly one trailing slash before it is compared or split, so different spellings of one folder
 * match. Comparisons ignore case. The kind of a folder, and the names shown for folders,
 * cardlinker files and dropped files, are all derived from these normalised strings.
 */
#include "collections/store/StoreFolders.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace cl {

namespace {

// The part of `path` below `root`, or nothing when `path` does not lie below it.
std::optional<QString> partBelow(const QString& path, const QString& root) {
    // Both sides get a trailing slash, so a root of "/a/b" does not match the sibling "/a/bc":
    // "/a/bc/" does not start with "/a/b/".
    const QString normalisedRoot = withTrailingSeparator(root);
    const QString normalisedPath = withTrailingSeparator(path);
    if (!normalisedPath.startsWith(normalisedRoot, Qt::CaseInsensitive)) return std::nullopt;
    // The rest keeps its trailing slash and is empty when path equals root; for example, root
    // "/d/" and path "/d/Collections/x" give "Collections/x/".
    return normalisedPath.mid(normalisedRoot.size());
}

} // namespace

QString kindText(FolderKind kind) {
    return kind == FolderKind::Collection ? QStringLiteral("Collection") : QStringLiteral("Channel");
}

StoreFolders StoreFolders::below(const QString& dataRoot) {
    const QString root = withTrailingSeparator(dataRoot);
    // For example, below("/opt/cl") gives "/opt/cl/", "/opt/cl/Collections/" and
    // "/opt/cl/Channels/".
    return {root, root + QStringLiteral("Collections/"), root + QStringLiteral("Channels/")};
}

QString withTrailingSeparator(const QString& folder) {
    // cleanPath drops a trailing slash except on the root "/", so one is added back once: "/a//b/"
    // becomes "/a/b/", and "/" stays "/".
    QString cleaned = QDir::cleanPath(folder);
    if (!cleaned.endsWith(u'/')) cleaned += u'/';
    return cleaned;
}

QString folderOfFile(const QString& filePath) {
    const QString cleaned = QDir::cleanPath(filePath);
    const auto slash = cleaned.lastIndexOf(u'/');
    // A bare name such as "x.gif" has no slash and gets "./"; "/a/b/x.gif" gives "/a/b/".
    return slash < 0 ? QStringLiteral("./") : cleaned.left(slash + 1);
}

QString fileNameOf(const QString& path) {
    const QString cleaned = QDir::cleanPath(path);
    // With no slash, lastIndexOf gives -1, so mid(0) returns the whole cleaned name.
    return cleaned.mid(cleaned.lastIndexOf(u'/') + 1);
}

bool sameFolder(const QString& a, const QString& b) {
    return withTrailingSeparator(a).compare(withTrailingSeparator(b), Qt::CaseInsensitive) == 0;
}

FolderKind folderKind(const QString& folder, const StoreFolders& folders) {
    const auto rest = partBelow(folder, folders.dataRoot);
    // A folder outside the data root counts as a channel.
    if (!rest) return FolderKind::Channel;
    // section takes the text before the first slash; for the data root itself the rest is empty,
    // so this is empty too and the result is Channel.
    const QString first = rest->section(u'/', 0, 0);
    return first.compare(QStringLiteral("Collections"), Qt::CaseInsensitive) == 0 ? FolderKind::Collection
                                                                                  : FolderKind::Channel;
}

QString FolderDisplayName(const QString& folder) {
    // Dropping the trailing slash first lets fileNameOf return the last component:
    // "/d/Collections/Fun/Sub/" gives "Sub".
    return fileNameOf(withTrailingSeparator(folder).chopped(1));
}

QString RelativeName(const QString& folder, const QString& root) {
    const auto rest = partBelow(folder, root);
    // A folder outside root keeps its full normalised path, still with forward slashes.
    QString name = rest ? *rest : withTrailingSeparator(folder);
    if (name.endsWith(u'/')) name.chop(1);
    // Only a part below root gets backslashes: "/d/Collections/Fun/" below "/d/" becomes
    // "Collections\Fun".
    return rest ? name.replace(u'/', u'\\') : name;
}

QString CardlinkerDisplayName(const QString& fileName) {
    // Names shorter than four characters give an empty string.
    return fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

QString CollectionFileName(const QString& droppedPath) {
    const QString name = fileNameOf(droppedPath);
    // Only names ending in "].gif", in any case, are changed.
    if (!name.endsWith(QLatin1String("].gif"), Qt::CaseInsensitive)) return name;
    const auto bracket = name.lastIndexOf(u'[');
    // bracket > 0 leaves a name that starts with '[' unchanged; "banner[1].gif" has its bracket at
    // index 6 and becomes "banner.gif", with the extension always written in lower case.
    return bracket > 0 ? name.left(bracket) + QStringLiteral(".gif") : name;
}

std::filesystem::path toFsPath(const QString& path) {
    // QFile::encodeName gives the file name in the local 8-bit encoding, which std::filesystem
    // takes as native bytes.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace cl
