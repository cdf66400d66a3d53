#pragma once
// "Check Links...": over the current collection or the whole library, in one results window that
// stays open beside the hub.

#include "linkcheck/window/LinkCheckWindow.h"

#include <QPointer>

namespace cl {

class LinkCheckCommand {
public:
    struct Context {
        QString collectionsRoot;
        std::function<QString()> currentCollection; // the current collection's folder, or empty
        LinkActions::Services services;
        LinkCheckOptions options;
        QWidget* parent = nullptr;
    };

    LinkCheckCommand(Context context, UserDialogs& dialogs)
        : context_(std::move(context)), dialogs_(dialogs) {}
    ~LinkCheckCommand();

    void run();
    LinkCheckWindow* window() const { return window_; }

private:
    Context context_;
    UserDialogs& dialogs_;
    QPointer<LinkCheckWindow> window_;
};

} // namespace cl
