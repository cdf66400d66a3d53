/*
 * Searches Cardlinker files for a text. RunSearch walks each folder of the scope and each
 * Cardlinker file in it, asks the reader for the file's fields and tests each enabled area with
 * FieldMatches, calling the hit hook on every match. CardlinkerFieldReader reads a file through
 * its cipher and fills the fields in area order, adding attachment names only when that area is
 * searched. The hooks can stop the run at any file or area, and progress is reported per finished
 * folder.
 */
#include "SearchRun.h"

#include "collections/store/FolderListing.h"
#include "document/AttachmentContainer.h"
#include "document/CardlinkerRecord.h"

#include <filesystem>

namespace cl {
namespace {

QString text(const std::string& utf8) {
    // The explicit length converts the whole buffer, zero bytes included.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A blank and the bare name of every attachment, one after the other.
QString attachmentNames(const std::filesystem::path& file) {
    const AttachmentIndex index = ReadAttachmentIndex(file);
    QString names;
    for (size_t i = 0; i < index.size(); ++i) {
        const QString name = text(index.entry(i).name);
        // Both kinds of separator are cut off, so "docs\a.pdf" and "docs/a.pdf" both add " a.pdf".
        names += QLatin1Char(' ') + name.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    }
    return names;
}

bool stopRequested(const SearchHooks& hooks) {
    // A missing hook never stops the run.
    return hooks.stopRequested && hooks.stopRequested();
}

} // namespace

SearchFields CardlinkerFieldReader::read(const QString& path, bool withAttachments) {
    SearchFields fields;
    const std::filesystem::path file = path.toStdString();
    const CardlinkerRead read = ReadCardlinker(file, cipher_);
    // A file not read as a Cardlinker gives default-constructed fields.
    if (read.status != CardlinkerStatus::Cardlinker) return fields;
    const CardlinkerRecord& r = read.record;
    // The order must follow the area indices, with the last slot kept for attachments.
    fields = {text(r.siteName),    text(r.siteAddress), text(r.emailAddress), text(r.addressInfo),
              text(r.description), text(r.comments),    text(r.tickerText),   text(r.printText),
              text(r.linkPage),    text(r.distributor), text(r.creator),      QString()};
    if (withAttachments) fields[kAttachmentsArea] = attachmentNames(file);
    return fields;
}

SearchOutcome RunSearch(const SearchSettings& settings, const QString& searchText, const QStringList& scope,
                        SearchFieldReader& reader, const SearchHooks& hooks) {
    SearchOutcome outcome;
    qsizetype foldersDone = 0;
    for (const QString& folder : scope) {
        for (const QString& name : ListCardlinkerFiles(folder)) {
            if (stopRequested(hooks)) {
                outcome.stopped = true;
                return outcome;
            }
            // The attachment index is read only when the attachments area is enabled.
            const SearchFields fields =
                reader.read(folder + QLatin1Char('/') + name, settings.areas[kAttachmentsArea]);
            for (int area = 0; area < kSearchAreaCount; ++area) {
                if (!settings.areas[area]) continue;
                if (stopRequested(hooks)) {
                    outcome.stopped = true;
                    return outcome;
                }
                if (!FieldMatches(fields[area], searchText, settings.rule())) continue;
                ++outcome.hits;
                if (hooks.hit && hooks.hit({searchText, folder, name, area}) == AfterHit::Stop) {
                    outcome.stopped = true;
                    return outcome;
                }
            }
        }
        ++foldersDone;
        // For example, three folders give 33, 66 and 100; with an empty scope the loop never runs,
        // so there is no division by zero.
        if (hooks.progress) hooks.progress(static_cast<int>(foldersDone * 100 / scope.size()));
    }
    return outcome;
}

QString SearchEndMessage(const SearchOutcome& outcome) {
    return outcome.hits > 0 ? QStringLiteral("Search done!")
                            : QStringLiteral("Sorry but no match was found!");
}

} // namespace cl
