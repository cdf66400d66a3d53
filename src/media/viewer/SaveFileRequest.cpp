/*
 * Decides what "Save" does for each SaveMode. save() checks the typed name, then whether the
 * target may be written, asking before an existing file is replaced, and then acts by mode:
 * Package and Zip only record the path, Export copies a single file through a staged copy, and the
 * other modes copy the selected attachment out. Any success records the folder in the history and
 * fills result_. Exporting several files skips the name checks and copies each file under its own
 * name through CopyIntoFolder. Each refusal informs the user through UserDialogs before returning
 * false.
 */
#include "SaveFileRequest.h"

#include "AttachmentCopy.h"
#include "ViewerMessages.h"

#include "collections/store/CopyIntoFolder.h"
#include "collections/store/StagedCopy.h"
#include "collections/store/StoreFolders.h"

#include <QFile>
#include <QFileInfo>

namespace cl {

namespace {

// These characters must match the list written in viewertext::kBadCharacters.
const QString kForbidden = QStringLiteral("\\/:*?<>|");

} // namespace

SaveFileChoice::SaveFileChoice(SaveRequest request, UserDialogs& dialogs, FolderHistory& history)
    : request_(std::move(request)), dialogs_(dialogs), history_(history) {
}

QString SaveFileChoice::proposedName() const {
    switch (request_.mode) {
    case SaveMode::Package:
        return request_.givenName;
    case SaveMode::Zip:
        return request_.givenName + QStringLiteral(".zip");
    case SaveMode::Export: {
        QStringList names;
        for (const QString& file : request_.exportFiles)
            names << fileNameOf(file);
        return names.join(QStringLiteral(", "));
    }
    default:
        // A row past the end of the attachments proposes an empty name.
        return request_.row < request_.attachments.size() ? request_.attachments.shownName(request_.row)
                                                          : QString();
    }
}

bool SaveFileChoice::exportsSeveral() const {
    return request_.mode == SaveMode::Export && request_.exportFiles.size() > 1;
}

bool SaveFileChoice::nameAccepted(const QString& name) const {
    if (name.isEmpty()) {
        dialogs_.inform(viewertext::kEnterName);
        return false;
    }
    for (const QChar c : name)
        if (kForbidden.contains(c)) {
            dialogs_.inform(viewertext::kBadCharacters);
            return false;
        }
    // "." and ".." pass the character check but refer to folders, not files.
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        dialogs_.inform(viewertext::notAFileName(name));
        return false;
    }
    return true;
}

bool SaveFileChoice::mayWrite(const QString& folder, const QString& name) const {
    const QFileInfo target(folder + name);
    if (target.isDir()) {
        dialogs_.inform(viewertext::isAFolder(name));
        return false;
    }
    // A dangling symbolic link reports exists() as false, so isSymLink() makes the replace
    // question cover it too.
    if (!target.exists() && !target.isSymLink()) return true;
    // The old file stays until its successor is complete; "Yes" only allows the replacement.
    return dialogs_.ask(viewertext::replaceQuestion(name), {answer::Yes, answer::No}, Alignment::Center) ==
           answer::Yes;
}

bool SaveFileChoice::copyFileTo(const QString& source, const QString& target) {
    // A source that is already the target counts as saved without copying.
    if (isSameFile(toFsPath(source), toFsPath(target))) return true;
    // The copy is staged in the target's folder and then committed under the target name; failure
    // at either step gives the cannot-write message.
    auto staged = StagedCopy::stage(toFsPath(source), toFsPath(folderOfFile(target)));
    if (staged && staged->commit(toFsPath(target))) return true;
    dialogs_.inform(viewertext::cannotWrite(target));
    return false;
}

bool SaveFileChoice::save(const QString& chosenFolder, const QString& typedName) {
    const QString folder = withTrailingSeparator(chosenFolder);
    // Several exports ignore the typed name, since each file keeps its own.
    if (exportsSeveral()) return exportSeveral(folder);
    if (!nameAccepted(typedName) || !mayWrite(folder, typedName)) return false;
    const QString target = folder + typedName;
    switch (request_.mode) {
    case SaveMode::Package:
    case SaveMode::Zip:
        // No file is written here; the caller reads the path from result().
        break; // the caller writes it
    case SaveMode::Export:
        if (request_.exportFiles.isEmpty() || !copyFileTo(request_.exportFiles.front(), target)) return false;
        break;
    default: {
        if (request_.row >= request_.attachments.size()) return false;
        const CopyOutcome outcome = CopyAttachmentOut(request_.attachments, request_.row, toFsPath(target));
        if (!outcome.ok) {
            dialogs_.inform(outcome.message);
            return false;
        }
    }
    }
    history_.record(folder);
    result_ = {false, folder, target};
    return true;
}

bool SaveFileChoice::exportSeveral(const QString& folder) {
    QStringList names;
    for (const QString& file : request_.exportFiles)
        names << fileNameOf(file);
    // The question helper is given how many of the names already exist in the folder.
    RepeatedQuestion questions(dialogs_, CopyIntoFolder::conflictCount(folder, names));
    CopyIntoFolder copier(folder, questions, [](const QString& path) { return QFile::remove(path); });
    for (int i = 0; i < names.size(); ++i) {
        const auto outcome = copier.copy(request_.exportFiles[i], names[i]);
        // Stop ends the loop, but files copied so far stay, and the save still succeeds and
        // records the folder.
        if (outcome == CopyIntoFolder::Result::Stop) break;
        if (outcome == CopyIntoFolder::Result::Failed)
            dialogs_.inform(viewertext::cannotWrite(folder + names[i]));
    }
    history_.record(folder);
    // With several files the path is the folder itself.
    result_ = {false, folder, folder};
    return true;
}

} // namespace cl
