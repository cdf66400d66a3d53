// new: a cardlinker around a picture. A GIF keeps its bytes; JPEG and PNG pictures are reduced to
// GIF colours first (by the banner converter).

#include "BannerConverter.h"
#include "Commands.h"
#include "DocumentAccess.h"
#include "ToolErrors.h"

namespace cl::tool {

void runNew(Arguments arguments, std::ostream&, std::ostream&) {
    const NewRequest request = parseNew(arguments);
    const FieldCipher cipher = loadRecordCipher();
    std::string reason;
    auto document = CardlinkerDocument::fromGifData(bannerGifFromPicture(request.picture), &reason);
    if (!document) throw ToolFailure(request.picture.string() + ": " + reason);
    applyFieldAssignments(document->record, request.fields);
    saveCardlinkerOrFail(*document, {}, request.output, true, cipher);
}

} // namespace cl::tool
