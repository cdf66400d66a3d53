/*
 * Reads and writes the Auto Surf channel file as a fixed array of ten channel definitions. Reading
 * takes the names by the line order of the remote-channels section and each channel's collections
 * from its own numbered section. Writing builds the whole file text in memory, one section per
 * channel and then the names section, and hands it to writeFileAtomically in a single call.
 * Section and key numbers come from channelNumber, so the last index is written with the number 0.
 */
#include "ChannelDefinitions.h"

#include "base/FileIO.h"
#include "base/IniFile.h"

#include <algorithm>

namespace cl {

namespace {

// Index 0 gives "autoSurfChannel1" and index 9 gives "autoSurfChannel0".
std::string sectionOf(int index) {
    return "autoSurfChannel" + std::to_string(channelNumber(index));
}

std::string nameKeyOf(int index) {
    return "remoteChannel" + std::to_string(channelNumber(index));
}

} // namespace

ChannelDefinitions ReadChannelDefinitions(const std::filesystem::path& settingsFolder) {
    ChannelDefinitions channels;
    const IniFile ini(settingsFolder / kAutoSurfFileName);
    // The names go by line order, whatever the keys are called.
    const auto nameKeys = ini.keys(kRemoteChannelsSection);
    // Both bounds hold: name lines past the tenth are ignored, and channels beyond the last name
    // line keep an empty name.
    for (size_t i = 0; i < nameKeys.size() && i < channels.size(); ++i) {
        const std::string name = ini.readString(kRemoteChannelsSection, nameKeys[i]);
        // The placeholder that the writer puts in for an empty name reads back as empty, so an
        // empty name survives a round trip.
        channels[i].name = name == kUnnamedChannel ? std::string() : name;
    }
    for (int i = 0; i < kChannelCount; ++i) {
        auto keys = ini.keys(sectionOf(i));
        // Sorting matches the order ChannelDefinition documents, so equal key sets compare equal
        // whatever their line order in the file.
        std::sort(keys.begin(), keys.end());
        channels[i].collections = std::move(keys);
    }
    return channels;
}

bool WriteChannelDefinitions(const std::filesystem::path& settingsFolder, const ChannelDefinitions& channels,
                             std::vector<std::string>* skipped) {
    std::string text;
    // Every line, blank ones included, ends with CR LF.
    const auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    for (int i = 0; i < kChannelCount; ++i) {
        line("[" + sectionOf(i) + "]");
        for (const std::string& collection : channels[i].collections) {
            // A collection that fails either check is not written and, when `skipped` is given, is
            // appended there instead.
            if (IniFile::isValidKey(collection) && IniFile::isValidValue(collection))
                line(collection + "=autoShow");
            else if (skipped)
                skipped->push_back(collection);
        }
        // A blank line closes each channel section.
        line("");
    }
    line("[" + std::string(kRemoteChannelsSection) + "]");
    for (int i = 0; i < kChannelCount; ++i) {
        const std::string& name = channels[i].name;
        // A name that cannot stand on one line keeps its first line.
        const std::string oneLine = name.substr(0, name.find_first_of("\r\n"));
        line(nameKeyOf(i) + "=" + (oneLine.empty() ? std::string(kUnnamedChannel) : oneLine));
    }
    return writeFileAtomically(settingsFolder / kAutoSurfFileName, text);
}

} // namespace cl
