#pragma once
// What the store knows of one cardlinker file, and a cache that keeps it until the file changes:
// a file whose size, modification time and identity are unchanged is never read again.

#include "collections/store/FileStamp.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"
#include "document/InstallationKeys.h"

#include <QHash>
#include <QString>

#include <optional>

namespace cl {

struct CardlinkerFacts {
    FileStamp stamp;
    CardlinkerStatus status = CardlinkerStatus::Unreadable;
    bool isCardlinker = false;          // IsCardlinker: what a drop is tested with
    QString kind = QStringLiteral("0"); // "0" web site, "1" e-mail, "2" MP3
    bool unloadable = false;            // its picture could not be loaded: not tried again unchanged
};

// Reads a cardlinker's record; tests count the reads through their own reader.
class CardlinkerReader {
public:
    virtual ~CardlinkerReader() = default;
    virtual CardlinkerRead read(const std::filesystem::path& file) = 0;
};

class RecordFileReader final : public CardlinkerReader {
public:
    explicit RecordFileReader(const InstallationKeys& keys) : cipher_(keys.recordKey) {}
    CardlinkerRead read(const std::filesystem::path& file) override { return ReadCardlinker(file, cipher_); }

private:
    FieldCipher cipher_;
};

class FileFactsCache {
public:
    explicit FileFactsCache(CardlinkerReader& reader) : reader_(reader) {}

    // The facts of the file as it is now: looked at on every call, read only when new or changed.
    // Nothing when the file is missing or not a regular file.
    std::optional<CardlinkerFacts> facts(const QString& path);
    // A byte-for-byte copy has the facts of its original: they are kept for `copy` without reading
    // it, provided the original's entry is still current.
    void adopt(const QString& copy, const QString& original);
    void markUnloadable(const QString& path);
    void forget(const QString& path);

private:
    CardlinkerReader& reader_;
    QHash<QString, CardlinkerFacts> entries_;
};

} // namespace cl
