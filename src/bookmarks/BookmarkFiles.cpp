/*
 * Reads and writes bookmark files. Reading picks the XBEL or Netscape HTML parser from the file's
 * first bytes; writing uses the requested format. Every failure is reported as a BookmarkFileError
 * that carries the file name.
 */
#include "bookmarks/BookmarkFiles.h"

#include "bookmarks/NetscapeBookmarks.h"
#include "bookmarks/XbelBookmarks.h"

#include <QFile>
#include <QSaveFile>

namespace cl {

namespace {

QString nameOf(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

} // namespace

BookmarkFolder readBookmarkFile(const std::filesystem::path& file) {
    QFile in(nameOf(file));
    if (!in.open(QIODevice::ReadOnly))
        throw BookmarkFileError("cannot read " + file.string() + ": " + in.errorString().toStdString());
    const QByteArray data = in.readAll();
    // Only the first 4096 bytes are inspected, lower-cased, so the markers are found in any letter
    // case as long as they appear early.
    const QByteArray start = data.left(4096).toLower();
    if (start.contains("<xbel")) {
        QString error;
        BookmarkFolder root = parseXbel(data, &error);
        // An XBEL parse that reports an error still counts as success when it yielded any bookmark
        // or folder.
        if (root.bookmarkCount() == 0 && root.folders.empty() && !error.isEmpty())
            throw BookmarkFileError(file.string() + " is no readable XBEL file: " + error.toStdString());
        return root;
    }
    if (start.contains("<dl") || start.contains("<dt") || start.contains("netscape-bookmark-file"))
        return parseNetscapeBookmarks(data);
    throw BookmarkFileError(file.string() + " is neither a bookmark HTML file nor an XBEL file");
}

void writeBookmarkFile(const std::filesystem::path& file, const BookmarkFolder& root, BookmarkFormat format) {
    QSaveFile out(nameOf(file));
    const QByteArray data = format == BookmarkFormat::Xbel ? writeXbel(root) : writeNetscapeBookmarks(root);
    // A short write counts as failure too; without commit(), QSaveFile discards its temporary file
    // and the target stays untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        throw BookmarkFileError("cannot write " + file.string() + ": " + out.errorString().toStdString());
}

} // namespace cl
