#pragma once
// Every hit of a run in one list, for large libraries where a dialog per hit is slow. A double
// click (or Enter) on a row does what "View In Browser" does; the context buttons open the
// collection or the information window as the result dialog's do.

#include "SearchRun.h"

#include <QDialog>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace cl {

class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    ResultsWindow(const QString& text, std::vector<SearchHit> hits, QWidget* parent = nullptr);

    std::function<void(const SearchHit&)> viewInBrowser;
    std::function<void(const SearchHit&)> openCollection;
    std::function<void(const SearchHit&)> openInformation;

    QTreeWidget* list() const { return list_; }

private:
    const SearchHit* currentHit() const;

    std::vector<SearchHit> hits_;
    QTreeWidget* list_;
};

} // namespace cl
