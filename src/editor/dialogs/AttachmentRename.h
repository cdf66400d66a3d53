#pragma once
// The rules of renaming an attachment: the old name's extension stays unless the new name keeps it,
// and the reserved names the program looks for are offered to files of their type.

#include <QString>
#include <QStringList>

namespace cl {

class AttachmentRename {
public:
    explicit AttachmentRename(const QString& currentName);

    // From the last ".", in lower case; empty when the name has none.
    const QString& rememberedExtension() const { return extension_; }

    // The reserved names as the menu lists them, after its "Change Name To:" heading.
    static const QStringList& ReservedEntries();
    // An entry is offered only to a file of its type.
    bool entryEnabled(const QString& entry) const;
    // The name an entry puts into the field.
    static QString NameForEntry(const QString& entry);

    // The name to give: the typed one, with the remembered extension appended when the typed
    // extension (as typed) differs from it.
    QString finalName(const QString& typed) const;
    // Names that could break the attachment index or point elsewhere are refused.
    static bool Acceptable(const QString& name);

private:
    QString extension_;
};

} // namespace cl
