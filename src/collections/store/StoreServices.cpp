/*
 * Empty default bodies for StoreListener, so a listener overrides only the notices it needs.
 */
#include "collections/store/StoreServices.h"

namespace cl {

void StoreListener::nameOrderChanged(const QString&, const QStringList&) {
}
void StoreListener::folderFilesChanged(const QString&) {
}
void StoreListener::cardlinkerDeleted(const QString&) {
}
void StoreListener::newestAddition(const QString&) {
}

} // namespace cl
