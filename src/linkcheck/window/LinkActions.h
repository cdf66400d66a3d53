#pragma once
// What the link check window's buttons do to a cardlinker. Changing an address and deleting ask
// first; both check that the cardlinker is still the one that was checked.

#include "collections/store/UserDialogs.h"
#include "linkcheck/window/LinkCheckModel.h"

#include <functional>
#include <string>

namespace cl {

class LinkActions {
public:
    struct Services {
        std::function<bool(const QString& path)> showCardlinker;
        std::function<bool(const QString& path)> deleteCardlinker; // without a question of its own
        std::string recordKey;
    };

    LinkActions(Services services, UserDialogs& dialogs)
        : services_(std::move(services)), dialogs_(dialogs) {}

    bool show(const LinkCheckRow& row);
    // For a moved link: the cardlinker takes the address the permanent redirects lead to.
    bool updateAddress(const LinkCheckRow& row);
    // For a gone link.
    bool deleteCardlinker(const LinkCheckRow& row);

private:
    Services services_;
    UserDialogs& dialogs_;
};

} // namespace cl
