#pragma once
// What "OK" of the channel dialog makes of the channels: the edited names, and the collection to add
// in every ticked channel, once.

#include "prefs/autosurf/ChannelDefinitions.h"

#include <array>
#include <string>

namespace cl {

struct ChannelEdits {
    std::array<std::string, kChannelCount> names;       // by index (channel 1 first, channel 0 last)
    std::array<bool, kChannelCount> addCollection = {}; // ticked
};

ChannelDefinitions ApplyChannelEdits(ChannelDefinitions channels, const ChannelEdits& edits,
                                     const std::string& collection);

} // namespace cl
