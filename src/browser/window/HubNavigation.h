#pragma once
// The hub's current cardlinker and the folder it belongs to: loading one, the empty state of a
// collection without cardlinkers, and stepping through the folder.

#include "browser/window/FolderList.h"
#include "document/CardlinkerRecord.h"
#include "document/FieldCipher.h"

#include <QString>

#include <functional>
#include <optional>

namespace cl {

class PasswordStore;

// What every window acts on when it acts on "the current cardlinker".
struct ShownCardlinker {
    QString path;   // empty in the empty state
    QString folder; // ends with "/"
    QString fileName;
    QString previousPath; // shown before; tells whether the site sound changes
    CardlinkerRecord record;
    bool hasPasswords = false;
    bool hasAttachments = false;
    bool hasMp3Attachments = false;
    QString folderKind = QStringLiteral("Collection");

    bool empty() const { return path.isEmpty(); }
};

enum class LoadOutcome {
    Shown,
    Empty, // the file is not there: the empty state
};

class HubNavigation {
public:
    HubNavigation(const FieldCipher& recordCipher, QCollator collator);
    // Passwords are looked up here when set; without it no cardlinker has any.
    void setPasswordStore(const PasswordStore* passwords) { passwords_ = passwords; }

    // Makes the file current and reads its record, or shows the empty state when it is missing.
    LoadOutcome load(const QString& path);
    // The empty state in `folder`: no path, kind e-mail, every field empty.
    void showEmpty(const QString& folder);
    // The shown path becomes the previous one (after the site sound was decided).
    void notePathShown() { current_.previousPath = current_.path; }

    // The cardlinker after or before the current one in its folder; nothing when the folder holds
    // none (the empty state is then shown).
    std::optional<Step> step(StepDirection direction);

    // The names of the current folder, listed again only when it changed.
    const QStringList& folderNames() { return folders_.names(current_.folder); }
    FolderList& folderList() { return folders_; }
    const ShownCardlinker& current() const { return current_; }

private:
    const FieldCipher& cipher_;
    const PasswordStore* passwords_ = nullptr;
    FolderList folders_;
    ShownCardlinker current_;
};

// "/a/b/c.gif" -> "/a/b/"
QString FolderOf(const QString& path);
// A field of the record as the hub uses it: trimmed.
QString FieldText(const std::string& field);

} // namespace cl
