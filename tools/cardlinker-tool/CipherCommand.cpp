// cipher: the field cipher on the bytes of one text, with a given key or the installation's.

#include "DocumentAccess.h"
#include "Commands.h"

#include <ostream>

namespace cl::tool {

void runCipher(Arguments arguments, std::ostream& out, std::ostream&) {
    const CipherRequest request = parseCipher(arguments);
    const FieldCipher cipher = request.key ? FieldCipher(*request.key) : loadRecordCipher();
    out << (request.encode ? cipher.encodeHex(request.text) : cipher.decodeHex(request.text)) << '\n';
}

} // namespace cl::tool
