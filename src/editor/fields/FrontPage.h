#pragma once
// The page in front of the controlled web browser, as the editor's "Update" commands take it.

#include <QString>

#include <functional>
#include <optional>

namespace cl {

struct FrontPage {
    QString title;
    QString address;
};

// Nothing when no web browser runs.
using FrontPageSource = std::function<std::optional<FrontPage>()>;

} // namespace cl
