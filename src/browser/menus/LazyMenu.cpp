/*
 * Fills a QMenu through callbacks just before it shows, and remembers the version it was filled
 * at, so an unchanged version skips the work. Sub-menus made by addLazyMenu are children of their
 * parent and are deleted when it clears, so a refill also rebuilds everything below it.
 */
#include "browser/menus/LazyMenu.h"

namespace cl {

LazyMenu::LazyMenu(const QString& title, std::function<qint64()> version, std::function<void(LazyMenu&)> fill,
                   QWidget* parent)
    : QMenu(title, parent), version_(std::move(version)), fill_(std::move(fill)) {
    connect(this, &QMenu::aboutToShow, this, &LazyMenu::refresh);
}

void LazyMenu::refresh() {
    const qint64 now = version_();
    // builtVersion_ is empty after construction or invalidate and so never equals a version, which
    // makes the first refresh always fill.
    if (builtVersion_ == now) return;
    clearEntries();
    fill_(*this);
    builtVersion_ = now;
    emit refilled();
}

void LazyMenu::clearEntries() {
    // clear() leaves sub-menus alive; they are children of this menu and go with their entries.
    const QList<QMenu*> subMenus = findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    clear();
    for (QMenu* menu : subMenus)
        delete menu;
}

LazyMenu* LazyMenu::addLazyMenu(const QString& title, std::function<qint64()> version,
                                std::function<void(LazyMenu&)> fill) {
    auto* menu = new LazyMenu(title, std::move(version), std::move(fill), this);
    // Parenting to this menu lets clearEntries find and delete the sub-menu, and its menuAction is
    // the entry that shows it.
    addAction(menu->menuAction());
    return menu;
}

} // namespace cl
