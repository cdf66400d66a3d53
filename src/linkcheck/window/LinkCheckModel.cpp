/*
 * Holds the check results as a flat list of target-and-outcome rows and presents them to Qt views
 * as a read-only table with six columns. Rows are appended as verdicts arrive. A row is patched in
 * place when its address is applied, or removed when its cardlinker is deleted. Each of these
 * steps is wrapped in the model's begin/end notifications, so a sorting proxy and its views stay
 * in step. The sort role maps verdicts to ranks, while every other column sorts by its displayed
 * text.
 */
#include "linkcheck/window/LinkCheckModel.h"

#include "base/Text.h"

#include <algorithm>

namespace cl {

namespace {

// Those that need the user first.
int verdictRank(LinkVerdict verdict) {
    // Gone gives 0, Moved 1, Unknown 2, and Ok or any other value 3, so ascending order puts gone
    // links at the top.
    switch (verdict) {
    case LinkVerdict::Gone:
        return 0;
    case LinkVerdict::Moved:
        return 1;
    case LinkVerdict::Unknown:
        return 2;
    case LinkVerdict::Ok:
        break;
    }
    return 3;
}

} // namespace

QString pathText(const std::filesystem::path& file) {
    // The path's native bytes are read as local 8-bit text.
    return QString::fromLocal8Bit(file.native().data(), static_cast<qsizetype>(file.native().size()));
}

QString storedText(const std::string& text) {
    return QString::fromStdString(decodeText(text));
}

int LinkCheckModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LinkCheckModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LinkCheckModel::data(const QModelIndex& index, int role) const {
    // Rows past the end yield an empty value instead of reaching rows_.at, which would throw.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LinkCheckRow& item = row(index.row());
    // Only the verdict column needs a rank. For the other columns the sort role falls through and
    // returns the same text as the display role.
    if (role == SortRole && index.column() == VerdictColumn) return verdictRank(item.outcome.verdict);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != SortRole) return {};
    switch (index.column()) {
    case VerdictColumn:
        return QString::fromLatin1(verdictName(item.outcome.verdict));
    case SiteColumn:
        return storedText(item.target.siteName);
    case AddressColumn:
        return storedText(item.target.siteAddress);
    case NewAddressColumn:
        return storedText(item.outcome.newAddress);
    case ReasonColumn:
        return storedText(item.outcome.reason);
    case FileColumn:
        return pathText(item.target.file);
    default:
        return {};
    }
}

QVariant LinkCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"Verdict", "Site", "Address", "New Address", "Reason", "File"};
    // The titles follow the order of the Column enum; sections outside it get no title.
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(kTitles[section]) : QVariant();
}

void LinkCheckModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void LinkCheckModel::add(const LinkTarget& target, const LinkOutcome& outcome) {
    const int at = rowCount();
    // Announced before the push, so attached views and the proxy insert the row at the end.
    beginInsertRows({}, at, at);
    rows_.push_back({target, outcome});
    endInsertRows();
}

// Finds the first row whose file matches. The result is the position in rows_, not in the sorted
// view.
std::optional<int> LinkCheckModel::rowOf(const std::filesystem::path& file) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const LinkCheckRow& item) { return item.target.file == file; });
    if (found == rows_.end()) return std::nullopt;
    return static_cast<int>(found - rows_.begin());
}

void LinkCheckModel::addressUpdated(int at) {
    // Moves the new address into both address fields. The row then becomes an Ok verdict that
    // keeps its status, has no new address and gives "address updated" as its reason. All six
    // columns are reported as changed.
    LinkCheckRow& item = rows_.at(static_cast<size_t>(at));
    item.target.siteAddress = item.outcome.newAddress;
    item.target.webAddress = item.outcome.newAddress;
    item.outcome = {LinkVerdict::Ok, item.outcome.status, {}, "address updated"};
    emit dataChanged(index(at, 0), index(at, ColumnCount - 1));
}

void LinkCheckModel::removeRowOf(const std::filesystem::path& file) {
    const std::optional<int> at = rowOf(file);
    // A file that has no row is ignored.
    if (!at) return;
    beginRemoveRows({}, *at, *at);
    rows_.erase(rows_.begin() + *at);
    endRemoveRows();
}

size_t LinkCheckModel::countOf(LinkVerdict verdict) const {
    return static_cast<size_t>(std::count_if(rows_.begin(), rows_.end(), [&](const LinkCheckRow& item) {
        return item.outcome.verdict == verdict;
    }));
}

} // namespace cl
