#include "remote/config/ChannelAddition.h"

#include <algorithm>

namespace cl {

// Merges the dialog's edits into a copy of the channels. Every name is replaced, the collection is
// appended to each ticked channel, and every member list is sorted and deduplicated, so a
// collection already present stays once.
ChannelDefinitions ApplyChannelEdits(ChannelDefinitions channels, const ChannelEdits& edits,
                                     const std::string& collection) {
    for (int index = 0; index < kChannelCount; ++index) {
        ChannelDefinition& channel = channels[index];
        channel.name = edits.names[index];
        auto& members = channel.collections;
        // An empty collection adds nothing, even to a ticked channel.
        if (edits.addCollection[index] && !collection.empty()) members.push_back(collection);
        // Every channel is sorted, ticked or not.
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
    }
    return channels;
}

} // namespace cl
