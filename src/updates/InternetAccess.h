#pragma once
// What the update check asks of the Internet connection: whether a modem connection must be made
// first, and the dialling. Without a dial-up connection the Internet counts as always there.

namespace cl {

class InternetAccess {
public:
    virtual ~InternetAccess() = default;
    // False only while a modem connection is needed and not up.
    virtual bool isConnected() = 0;
    // Dials; true when the connection is up afterwards, false when it failed or was cancelled.
    virtual bool offerDial() = 0;
};

class AlwaysConnected final : public InternetAccess {
public:
    bool isConnected() override { return true; }
    bool offerDial() override { return true; }
};

} // namespace cl
