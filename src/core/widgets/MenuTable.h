#pragma once
// Builds a window's menu bar from a table of captions and shortcuts. Commands whose function is not
// built yet stay disabled, so no entry pretends to work.

#include <QKeySequence>
#include <QMenuBar>
#include <QString>

#include <functional>
#include <vector>

namespace cl {

struct MenuItemSpec {
    QString caption; // "-" for a separator
    QKeySequence shortcut = {};
    bool checkable = false;
};

struct MenuSpec {
    QString title;
    std::vector<MenuItemSpec> items;
};

// Creates the menus; every action is disabled and can be found again by its caption.
void buildMenus(QMenuBar& bar, const std::vector<MenuSpec>& menus);
QAction* findMenuAction(const QMenuBar& bar, const QString& caption);
// Enables a command and connects it.
QAction* enableMenuCommand(const QMenuBar& bar, const QString& caption, std::function<void()> run);

} // namespace cl
