#pragma once
// The rows of the link check window: one per cardlinker whose verdict has arrived. Sorting by the
// verdict column puts the links that need the user first (gone, moved), then unknown, then ok.

#include "linkcheck/LinkTargets.h"
#include "linkcheck/LinkVerdict.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace cl {

struct LinkCheckRow {
    LinkTarget target;
    LinkOutcome outcome;
};

class LinkCheckModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        VerdictColumn,
        SiteColumn,
        AddressColumn,
        NewAddressColumn,
        ReasonColumn,
        FileColumn,
        ColumnCount
    };
    // The value the proxy sorts by.
    static constexpr int SortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void clear();
    void add(const LinkTarget& target, const LinkOutcome& outcome);
    const LinkCheckRow& row(int row) const { return rows_.at(static_cast<size_t>(row)); }
    std::optional<int> rowOf(const std::filesystem::path& file) const;
    // After the cardlinker took its new address: the row shows it as settled.
    void addressUpdated(int row);
    void removeRowOf(const std::filesystem::path& file);
    size_t countOf(LinkVerdict verdict) const;

private:
    std::vector<LinkCheckRow> rows_;
};

// Text of the cardlinker file (names on disk may be any bytes).
QString pathText(const std::filesystem::path& file);
// Text that may not be valid UTF-8 (old files are Windows-1252).
QString storedText(const std::string& text);

} // namespace cl
