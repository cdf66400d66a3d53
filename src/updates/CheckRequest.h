#pragma once
// What a check needs to know of the dropped cardlinker: the collection it now lies in, its own file
// name, and the site address it names.

#include "collections/store/FileFacts.h"

#include <QString>

#include <optional>

namespace cl {

struct CheckRequest {
    QString targetFolder; // ends with "/"
    QString fileName;     // a bare name: the name of the request and of the file an update replaces
    QString siteAddress;

    QString targetPath() const { return targetFolder + fileName; }
};

// The request for a cardlinker that has just been copied or saved into a collection; nothing when
// the path names no file.
std::optional<CheckRequest> CheckRequestFor(const QString& cardlinkerPath, CardlinkerReader& reader);

} // namespace cl
