/*
 * Carries out the bookmark import and export commands. Each asks for a file through the context's
 * dialog callbacks and shows a progress window whose Cancel only sets a local flag. The work runs
 * with a callback that processes events and reports that flag, and a notice built from the
 * returned counts ends the command. A BookmarkFileError stops the command, and its text is shown
 * as it stands. Both the importer and the collection walk get a FieldCipher built from the
 * context's record key.
 */
#include "bookmarks/window/BookmarkCommands.h"

#include "base/CountedText.h"
#include "bookmarks/BookmarkExport.h"
#include "bookmarks/BookmarkFiles.h"
#include "bookmarks/BookmarkImport.h"
#include "bookmarks/ImportedBanner.h"
#include "core/dialogs/ProgressWindow.h"
#include "document/FieldCipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cl {

namespace {

// Separates the paragraphs of a notice.
const QString kBreak = QStringLiteral("\n\r\n\r");

// Goes through the UTF-8 text that toStdString gives.
std::filesystem::path pathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

QString countedText(size_t count, std::string_view one, std::string_view many) {
    return QString::fromStdString(counted(count, one, many));
}

QString importSummary(const ImportCounts& counts) {
    QString text = countedText(counts.imported, "bookmark", "bookmarks") + QStringLiteral(" imported, ") +
                   countedText(counts.collectionsMade, "new collection", "new collections") +
                   QLatin1Char('.');
    // The skipped paragraph appears only when at least one item was skipped; for example, two
    // duplicates and nothing else still print all three figures, with the other two as zero.
    if (counts.duplicates + counts.scripts + counts.withoutAddress > 0)
        text += kBreak + QStringLiteral("Skipped: %1 already in their collection, %2, %3 without an address.")
                             .arg(counts.duplicates)
                             .arg(countedText(counts.scripts, "javascript: address", "javascript: addresses"))
                             .arg(counts.withoutAddress);
    if (counts.failed > 0) text += kBreak + QStringLiteral("%1 could not be written.").arg(counts.failed);
    if (counts.cancelled)
        text += kBreak + QStringLiteral("The import was cancelled; what was imported stays.");
    return text;
}

} // namespace

// Nothing is imported when the file cannot be read. After a cancel, what was written before it
// stays, and the notice says so.
void BookmarkCommands::ImportBookmarks() {
    const QString file = context_.chooseFileToOpen(QStringLiteral("Import Bookmarks"), kOpenFilters);
    // An empty name means the user closed the file dialog.
    if (file.isEmpty()) return;
    BookmarkFolder root;
    try {
        root = readBookmarkFile(pathOf(file));
    } catch (const BookmarkFileError& error) {
        dialogs_.inform(QString::fromStdString(error.what()));
        return;
    }
    const FieldCipher cipher(context_.recordKey);
    // The banner callback dereferences context_.settings, so the context must carry settings
    // whenever an import runs.
    BookmarkImporter importer(context_.collectionsRoot, cipher,
                              [this](const QString& title, const QString& host, const QImage& icon) {
                                  return ImportedBannerGif(title, host, icon, *context_.settings);
                              });
    TshowProgressForm progress(context_.parent);
    progress.setWindowTitle(QStringLiteral("Import Bookmarks"));
    bool cancelled = false;
    // The flag is captured by reference, and both it and the window live on this stack frame for
    // the whole import.
    QObject::connect(&progress, &TshowProgressForm::cancelled, [&cancelled] { cancelled = true; });
    progress.setLines(QStringLiteral("Importing bookmarks from"), QFileInfo(file).fileName());
    progress.show();
    // The percentage is done*100/total, with total at least 1; for example 3 of 12 gives 25, and
    // an empty tree gives 0 instead of a division by zero. Processing events lets a Cancel click
    // arrive, and returning false asks the importer to stop.
    const ImportCounts counts = importer.run(root, [&](size_t done, size_t total) {
        progress.setProgress(static_cast<int>(done * 100 / std::max<size_t>(total, 1)));
        progress.line2()->setText(QStringLiteral("%1 of %2").arg(done).arg(total));
        QCoreApplication::processEvents();
        return !cancelled;
    });
    // Closed before the notice, so the notice is not covered by the progress window.
    progress.close();
    dialogs_.inform(importSummary(counts));
}

void BookmarkCommands::ExportBookmarks() {
    QString folder = QString::fromStdString(context_.collectionsRoot.string());
    const QString current = context_.currentCollection ? context_.currentCollection() : QString();
    // Offers the choice only for an existing collection strictly below the root. With root /c,
    // current /c/News asks, while /c itself or /cx does not, because the added '/' stops a plain
    // prefix match.
    if (!current.isEmpty() && QDir(current).exists() && QDir::cleanPath(current) != QDir::cleanPath(folder) &&
        QDir::cleanPath(current).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'))) {
        const QString choice = dialogs_.ask(
            QStringLiteral("Export the collection \"%1\" or all collections?").arg(QDir(current).dirName()),
            {QStringLiteral("Collection"), QStringLiteral("All")}, Alignment::Center);
        // Any other answer, such as a closed dialog, ends the command without exporting.
        if (choice == QLatin1String("Collection"))
            folder = current;
        else if (choice != QLatin1String("All"))
            return;
    }
    const QString file = context_.chooseFileToSave(QStringLiteral("Export Bookmarks"), kSaveFilters);
    if (file.isEmpty()) return;
    // Both .xbel and .xml names are written as XBEL, and every other name as Netscape bookmark
    // HTML.
    const bool xbel = file.endsWith(QLatin1String(".xbel"), Qt::CaseInsensitive) ||
                      file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
    TshowProgressForm progress(context_.parent);
    progress.setWindowTitle(QStringLiteral("Export Bookmarks"));
    bool cancelled = false;
    QObject::connect(&progress, &TshowProgressForm::cancelled, [&cancelled] { cancelled = true; });
    progress.setLines(QStringLiteral("Reading the cardlinkers in"), QDir(folder).dirName());
    progress.startSimulation();
    progress.show();
    ExportCounts counts;
    const BookmarkFolder root =
        collectBookmarks(pathOf(folder), FieldCipher(context_.recordKey), counts, [&cancelled] {
            QCoreApplication::processEvents();
            return !cancelled;
        });
    progress.close();
    // Cancelled: no file is written, not even a part of one.
    if (counts.cancelled) return;
    try {
        // The format follows the chosen name, not the filter selected in the dialog.
        writeBookmarkFile(pathOf(file), root, xbel ? BookmarkFormat::Xbel : BookmarkFormat::NetscapeHtml);
    } catch (const BookmarkFileError& error) {
        dialogs_.inform(QString::fromStdString(error.what()));
        return;
    }
    QString text = countedText(counts.exported, "bookmark", "bookmarks") + QStringLiteral(" exported to ") +
                   file + QLatin1Char('.');
    // Cardlinkers without a web address cannot become bookmarks; they are only counted and
    // mentioned.
    if (counts.withoutWebAddress > 0)
        text +=
            kBreak + countedText(counts.withoutWebAddress, "cardlinker without a web address was left out.",
                                 "cardlinkers without a web address were left out.");
    dialogs_.inform(text);
}

} // namespace cl
