#pragma once
// The questions and the progress of packaging and importing, as interfaces: the program plugs in its
// dialogs and progress window, tests answer from a script.

#include "collections/store/UserDialogs.h"

#include <optional>

namespace cl {

namespace answer {
inline const QString NoChange = QStringLiteral("No, change");
} // namespace answer

class PackageDialogs : public UserDialogs {
public:
    // The package password prompt (two masked edits that must agree); nothing when it was closed.
    virtual std::optional<QString> askPackagePassword() = 0;
    // The save-file dialog in its "Package" mode, proposing `fileName`; the chosen path, or nothing.
    virtual std::optional<QString> choosePackageFile(const QString& fileName) = 0;
    // "Please enter password for this zip file"; nothing on "Cancel".
    virtual std::optional<QString> askZipPassword() = 0;
    // The collection chooser in its "zip" or "exebrowser" mode; the chosen folder, or nothing.
    virtual std::optional<QString> chooseCollection(const QString& mode) = 0;
};

// The shared progress window while a package is built or installed. Reporting lets the window
// repaint and its "Cancel" be pressed.
class PackageProgress {
public:
    virtual ~PackageProgress() = default;
    virtual void open(const QString& label) = 0;
    virtual void setPercent(int percent) = 0;
    virtual bool cancelRequested() = 0;
    virtual void close() = 0;
};

} // namespace cl
