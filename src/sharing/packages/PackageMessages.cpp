/*
 * Builds the message texts that take a value, joining their parts with LineBreaks.
 */
#include "PackageMessages.h"

#include "collections/store/StoreMessages.h"

namespace cl::message {

QString duplicateInPackage(const QString& fileName) {
    return QStringLiteral("You cannot add a file with the same name twice. A file with the name -") +
           LineBreaks + fileName + LineBreaks + QStringLiteral("...has already been added to the package!") +
           LineBreaks + QStringLiteral("Aborting package creation...");
}

QString extractToCollection(const QString& name) {
    return QStringLiteral("Would you like to extract to this collection?") + LineBreaks + name;
}

QString createCollectionForPackage(const QString& name) {
    return QStringLiteral("The proposed collection name does not exist. Would you like to create it and then "
                          "install to this collection?") +
           LineBreaks + name;
}

// The count goes in place of %1.
QString entriesNotInstalled(int count) {
    return QStringLiteral("%1 file(s) of this package were not installed: their names were not plain file "
                          "names, so they could have been written outside the collection.")
        .arg(count);
}

QString packageTooLarge(unsigned long long limitBytes) {
    // Shown in whole mebibytes, truncated: a limit of 104857600 bytes reads "100 MB", and any
    // limit under 1048576 bytes reads "0 MB".
    return QStringLiteral("This package would unpack to more than %1 MB. It was not installed.")
        .arg(limitBytes / (1024 * 1024));
}

// Used when building a package fails; the reason goes on its own line below.
QString packageNotBuilt(const QString& reason) {
    return QStringLiteral("The package could not be created!") + LineBreaks + reason;
}

// Used by an import's fail(), where the reason is a path or an extraction error.
QString packageNotRead(const QString& reason) {
    return QStringLiteral("The package could not be read!") + LineBreaks + reason;
}

} // namespace cl::message
