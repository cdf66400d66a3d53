#pragma once
// Copies files one by one into a folder, asking before a file of the same name is replaced. Names
// compare without regard to case, against the files actually in the folder, so nothing is ever
// overwritten without the question. A replaced file is only deleted once its successor is
// completely copied. Files that could not be copied are told to the user once, when the walk is
// over and the copier goes out of scope.

#include "collections/store/RepeatedQuestion.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <system_error>

namespace cl {

class CopyIntoFolder {
public:
    enum class Result {
        Copied,
        Replaced, // replacedName() names the file that was replaced
        Skipped,  // "No", a missing source, or the source is the target itself
        Failed,
        Stop, // "No To All": copy nothing more
    };

    // `deleteExisting` deletes a file about to be replaced and says whether it is gone.
    CopyIntoFolder(const QString& folder, RepeatedQuestion& questions,
                   std::function<bool(const QString& path)> deleteExisting);
    ~CopyIntoFolder();
    CopyIntoFolder(const CopyIntoFolder&) = delete;
    CopyIntoFolder& operator=(const CopyIntoFolder&) = delete;

    // How many of `names` the folder already holds: what decides the buttons of the questions.
    static int conflictCount(const QString& folder, const QStringList& names);

    Result copy(const QString& source, const QString& name);
    const QString& replacedName() const { return replacedName_; }

private:
    std::optional<QString> existingName(const QString& name) const;
    Result failed(const QString& name, const std::error_code& cause);

    QString folder_;
    RepeatedQuestion& questions_;
    std::function<bool(const QString&)> deleteExisting_;
    QStringList present_;
    QString replacedName_;
    QStringList failed_;
    QString firstCause_;
};

} // namespace cl
