/*
 * Builds real cardlinker files for the update tests. Each is made from a 468 × 60 GIF, names the
 * site Shop and the given address, and is saved through a FieldCipher on the test record key.
 * namesIn lists a folder for the fixture's checks.
 */
#include "UpdateTestFiles.h"

#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <stdexcept>

namespace cl::test {

std::string writeCardlinker(const std::filesystem::path& file, const std::string& siteAddress,
                            size_t attachmentBytes) {
    auto document = CardlinkerDocument::fromGifData(makeGif(468, 60));
    if (!document) throw std::runtime_error("cannot make a cardlinker");
    document->record.siteName = "Shop";
    document->record.siteAddress = siteAddress;
    std::filesystem::create_directories(file.parent_path());
    // This temporary folder holds the attachment source and lasts until the function returns, past
    // the save.
    const TempDir pending;
    if (attachmentBytes > 0) {
        std::string data(attachmentBytes, '\0');
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<char>((i * 131) % 251);
        writeFile(pending / "setup.bin", data);
        if (!document->attachments.addPending(pending / "setup.bin"))
            throw std::runtime_error("cannot attach");
        document->record.description = "Enhanced";
    }
    SaveOptions options;
    options.isNew = true;
    options.nowText = "today";
    const FieldCipher cipher(testKeys().recordKey);
    // Any result other than Saved throws, so a caller never gets bytes of a file that was not
    // written.
    if (SaveCardlinkerFile(*document, {}, file, options, cipher) != SaveStatus::Saved)
        throw std::runtime_error("cannot save " + file.string());
    return readFile(file);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace cl::test
