#pragma once
// A menu whose entries are made when it is about to open, and made again only when what they show
// has changed since: a library of many collections costs nothing at start, and an opening costs
// a look at the folders involved.

#include <QMenu>

#include <functional>
#include <optional>

namespace cl {

class LazyMenu : public QMenu {
    Q_OBJECT
public:
    // `version` tells whether the entries are out of date; `fill` makes them.
    LazyMenu(const QString& title, std::function<qint64()> version, std::function<void(LazyMenu&)> fill,
             QWidget* parent);

    // Brings the entries up to date now (also done when the menu is about to open).
    void refresh();
    // The next refresh makes the entries again whatever the version says.
    void invalidate() { builtVersion_.reset(); }

    // A sub-menu owned by this menu; removed with the entries.
    LazyMenu* addLazyMenu(const QString& title, std::function<qint64()> version,
                          std::function<void(LazyMenu&)> fill);

signals:
    void refilled(); // the entries were made again

private:
    void clearEntries();

    std::function<qint64()> version_;
    std::function<void(LazyMenu&)> fill_;
    std::optional<qint64> builtVersion_;
};

} // namespace cl
