#pragma once
// The cardlinker files of the hub's current folder, in name order (ignoring case, as the collection
// menus list them). The folder is listed again only when it is another folder or has changed since.

#include <QCollator>
#include <QString>
#include <QStringList>

#include <optional>

namespace cl {

enum class StepDirection { Plus, Minus };

struct Step {
    QString name;
    bool wrapped = false; // went past the last (or before the first) and came round
};

// The next or previous name after `current` (compared ignoring case; the first place when absent).
// Nothing for an empty list.
std::optional<Step> StepThrough(const QStringList& names, const QString& current, StepDirection direction);

class FolderList {
public:
    explicit FolderList(QCollator collator);

    // The names of the "*.gif" files in `folder` (a path ending with "/").
    const QStringList& names(const QString& folder);
    // The next listing reads the folder whatever its state.
    void invalidate() { folder_.clear(); }
    const QString& folder() const { return folder_; }
    int reads() const { return reads_; }

private:
    QCollator collator_;
    QString folder_;
    std::optional<long long> stamp_;
    QStringList names_;
    int reads_ = 0;
};

} // namespace cl
