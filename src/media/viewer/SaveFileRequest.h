#pragma once
// The shared save-file dialog's modes and what each does on "Save": the package and backup modes
// only give the chosen path to their caller, the export mode copies whole files into the folder,
// and the attachment modes copy one attachment's data there. The decisions (names refused,
// replace questions, the history) live here; the dialog only shows folders and files.

#include "AttachmentSource.h"
#include "FolderHistory.h"

#include "collections/store/UserDialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cl {

enum class SaveMode { Package, Zip, Export, Main, Info, Attach };

struct SaveRequest {
    SaveMode mode = SaveMode::Info;
    // Package: the name its caller chose; Zip: the name before ".zip".
    QString givenName;
    QStringList exportFiles;      // Export: full paths
    AttachmentSource attachments; // Main, Info, Attach
    size_t row = 0;               // the attachment to save (the first selected)
};

struct SaveResult {
    bool cancelled = true;
    QString folder; // with a trailing separator
    QString path;   // folder + name; for an export of several files, the folder
};

class SaveFileChoice {
public:
    SaveFileChoice(SaveRequest request, UserDialogs& dialogs, FolderHistory& history);

    SaveMode mode() const { return request_.mode; }
    // The name the "File Name :" edit starts with.
    QString proposedName() const;
    // Several files are exported, each under its own name: choosing a file in the list does not
    // change the name.
    bool exportsSeveral() const;

    // "Save" in `folder` with the typed name; true when the dialog closes. A false answer has told
    // the user why.
    bool save(const QString& folder, const QString& typedName);
    const SaveResult& result() const { return result_; }

private:
    bool nameAccepted(const QString& name) const;
    bool mayWrite(const QString& folder, const QString& name) const;
    bool exportSeveral(const QString& folder);
    bool copyFileTo(const QString& source, const QString& target);

    SaveRequest request_;
    UserDialogs& dialogs_;
    FolderHistory& history_;
    SaveResult result_;
};

} // namespace cl
