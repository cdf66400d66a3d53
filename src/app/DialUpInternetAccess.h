#pragma once
// The update checks' view of the Internet connection: through the program's dial-up connection
// when the user connects by modem, always there otherwise.

#include "browser/connection/InternetConnection.h"
#include "updates/InternetAccess.h"

namespace cl {

class DialUpInternetAccess final : public InternetAccess {
public:
    explicit DialUpInternetAccess(InternetConnection& connection) : connection_(connection) {}

    bool isConnected() override { return !connection_.dialUpEnabled() || connection_.indicatorOn(); }
    bool offerDial() override { return connection_.OpenDialDialog(); }

private:
    InternetConnection& connection_;
};

} // namespace cl
