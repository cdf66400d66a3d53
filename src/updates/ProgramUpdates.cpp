/*
 * Wires the update check to the program's own message dialogs, progress window and download
 * window, with one network manager for the check and the download.
 */
#include "updates/ProgramUpdates.h"

namespace cl {

// The members are built in declaration order, so network_, dialogs_ and progress_ exist before the
// parts that keep references to them.
ProgramUpdates::ProgramUpdates(const Settings& settings, CardlinkerReader& reader, InternetAccess* internet,
                               TransferLimits limits)
    : download_(network_, reader, limits), downloads_(download_, dialogs_),
      checker_(settings,
               {network_, dialogs_, internet ? *internet : alwaysConnected_, reader, progress_, downloads_},
               {limits, QLocale()}) {
}

} // namespace cl
