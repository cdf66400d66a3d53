/*
 * Builds the InternetConnection from the program's own dial-up and message dialogs, with pause,
 * environment and clock left empty so their defaults apply, and hands it the dial dialog.
 */
#include "browser/connection/ProgramConnection.h"

#include "browser/connection/DialDialog.h"

namespace cl {

ProgramConnection::ProgramConnection(Settings& settings)
    : connection_(ConnectionServices{dialUp_, settings, dialogs_, {}, {}, {}}) {
    connection_.setDialDialog([this] { return OpenDialDialog(connection_); });
}

} // namespace cl
