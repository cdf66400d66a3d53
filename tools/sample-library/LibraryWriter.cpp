/*
 * Writes each catalogue sample as a saved cardlinker GIF under OUTDIR/Cardlinkers/Collections,
 * placed by the sample's folder. writeSampleLibrary checks the target and makes Collections and
 * Channels. For each sample it then builds a document from the drawn banner and copies the
 * sample's fields in. It writes the sample's attachment files into a scratch folder of their own
 * and saves with one field cipher built from the default installation keys. Any failure throws and
 * ends the run, and samples already written stay on disk.
 */
#include "LibraryWriter.h"

#include "BannerArt.h"
#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "document/InstallationKeys.h"
#include "PictureConversion.h"
#include "SampleAttachments.h"
#include "SampleCatalogue.h"

#include <QTemporaryDir>

#include <set>

namespace cl::sample {

namespace {

namespace fs = std::filesystem;

// A folder that does not exist counts as empty; an error while testing emptiness counts as holding
// something.
bool holdsAnything(const fs::path& folder) {
    std::error_code error;
    return fs::exists(folder, error) && !fs::is_empty(folder, error);
}

CardlinkerRecord recordOf(const SampleCardlinker& sample) {
    CardlinkerRecord record;
    record.siteName = sample.siteName;
    record.kind = sample.kind;
    record.siteAddress = sample.siteAddress;
    record.emailAddress = sample.emailAddress;
    record.ccList = sample.ccList;
    record.ccEnabled = sample.ccEnabled;
    record.description = sample.description;
    record.tickerText = sample.tickerText;
    record.tickerAddress = sample.tickerAddress;
    record.addressInfo = sample.addressInfo;
    record.language = sample.language;
    record.country = sample.country;
    record.channel = sample.channel;
    record.locationX = sample.locationX;
    record.locationY = sample.locationY;
    record.refreshSeconds = sample.refreshSeconds;
    // Every record gets the same creator and refer flag, whatever the sample holds.
    record.creator = kSampleCreator;
    record.referFlag = "1";
    return record;
}

CardlinkerDocument documentOf(const SampleCardlinker& sample) {
    // The banner is drawn and encoded as GIF data for the document; then the record is overwritten
    // with the sample's fields.
    auto document = CardlinkerDocument::fromGifData(encodeGifFromImage(drawBanner(sample)));
    if (!document) throw std::runtime_error(std::string("cannot encode the banner of ") + sample.siteName);
    document->record = recordOf(sample);
    return std::move(*document);
}

// Attachments are added as files on disk, as the editor does; `scratch` holds them until the save.
void addAttachments(CardlinkerDocument& document, const SampleCardlinker& sample, const fs::path& scratch) {
    for (const SampleAttachment& attachment : sample.attachments) {
        const fs::path file = writeAttachmentFile(attachment, sample, scratch);
        if (!document.attachments.addPending(file, attachment.info))
            throw std::runtime_error("cannot attach " + file.string());
    }
}

void writeCardlinker(const SampleCardlinker& sample, const fs::path& collections, const fs::path& scratch,
                     const FieldCipher& cipher) {
    // Catalogue folders separate levels with "/"; make_preferred turns them into the platform's
    // separator.
    const fs::path folder = collections / fs::path(sample.folder).make_preferred();
    fs::create_directories(folder);
    CardlinkerDocument document = documentOf(sample);
    addAttachments(document, sample, scratch);
    SaveOptions options;
    options.isNew = true;
    options.nowText = kSampleCreated;
    const fs::path target = folder / (std::string(sample.siteName) + ".gif");
    if (SaveCardlinkerFile(document, {}, target, options, cipher) != SaveStatus::Saved)
        throw std::runtime_error("cannot write " + target.string());
}

// The folder is named by the sample's index inside the one temporary folder, and QTemporaryDir
// removes that folder with everything in it when it is destroyed.
fs::path freshScratchFolder(const QTemporaryDir& base, size_t index) {
    const fs::path folder = fs::path(base.path().toStdString()) / std::to_string(index);
    fs::create_directories(folder);
    return folder;
}

} // namespace

LibrarySummary writeSampleLibrary(const fs::path& outDir, bool force) {
    const fs::path root = outDir / "Cardlinkers";
    if (!force && holdsAnything(root))
        throw FolderNotEmpty(root.string() +
                             " is not empty; add --force to write the samples into it anyway");
    const fs::path collections = root / "Collections";
    fs::create_directories(collections);
    fs::create_directories(root / "Channels");

    // One cipher serves every sample. The scratch folder must outlive each save, because
    // attachments are added as files that are read only then.
    const FieldCipher cipher(InstallationKeys::loadDefault().recordKey);
    const QTemporaryDir scratch;
    if (!scratch.isValid()) throw std::runtime_error("cannot make a temporary folder");

    LibrarySummary summary;
    std::set<std::string> topLevel;
    const auto& catalogue = sampleCatalogue();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // One scratch folder per cardlinker: two samples may attach different files of one name.
        writeCardlinker(catalogue[i], collections, freshScratchFolder(scratch, i), cipher);
        // Top-level collections are counted by the first component of each folder path, so "A/B"
        // and "A/C" count once.
        topLevel.insert(fs::path(catalogue[i].folder).begin()->string());
        ++summary.cardlinkers;
    }
    summary.collections = static_cast<int>(topLevel.size());
    return summary;
}

} // namespace cl::sample
