/*
 * Lookups over one listing of the active dial-up connections, each a linear pass over the list.
 */
#include "platform/DialUp.h"

#include <algorithm>

namespace cl {

const DialUpConnection* ActiveDialUps::find(const QString& handle) const {
    // An empty handle never matches; the returned pointer stays valid only while connections is
    // unchanged.
    if (handle.isEmpty()) return nullptr;
    const auto it = std::find_if(connections.begin(), connections.end(),
                                 [&](const DialUpConnection& c) { return c.handle == handle; });
    return it == connections.end() ? nullptr : &*it;
}

bool ActiveDialUps::anyEstablished() const {
    return std::any_of(connections.begin(), connections.end(),
                       [](const DialUpConnection& c) { return c.established; });
}

} // namespace cl
