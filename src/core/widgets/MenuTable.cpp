/*
 * Builds menu bars from MenuSpec tables. Each action starts disabled and carries its caption as
 * object name; findMenuAction looks it up by that name, and enableMenuCommand enables it and
 * connects the function to run.
 */
#include "MenuTable.h"

#include <QMenu>

namespace cl {

void buildMenus(QMenuBar& bar, const std::vector<MenuSpec>& menus) {
    for (const auto& table : menus) {
        QMenu* menu = bar.addMenu(table.title);
        for (const auto& item : table.items) {
            if (item.caption == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.caption);
            // The object name is what findMenuAction searches for, so with two equal captions only
            // one of them is found.
            action->setObjectName(item.caption);
            action->setShortcut(item.shortcut);
            action->setCheckable(item.checkable);
            action->setEnabled(false);
        }
    }
}

QAction* findMenuAction(const QMenuBar& bar, const QString& caption) {
    // findChildren searches the whole tree under the bar, menus included; the first match is
    // returned, nullptr when none.
    for (QAction* action : bar.findChildren<QAction*>(caption)) return action;
    return nullptr;
}

QAction* enableMenuCommand(const QMenuBar& bar, const QString& caption, std::function<void()> run) {
    QAction* action = findMenuAction(bar, caption);
    if (!action) return nullptr;
    action->setEnabled(true);
    // The action is the connection's context, so the function is dropped with the action; each
    // call adds another connection, so enabling one caption twice runs both functions.
    QObject::connect(action, &QAction::triggered, action, [run = std::move(run)] { run(); });
    return action;
}

} // namespace cl
