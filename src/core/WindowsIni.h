#pragma once
// "Windows.ini": which PreviewWindows were open at the last shutdown (section "Open", entries
// "Preview 0", "Preview 1", ... in opening order, each the collection's full folder path) and where
// each collection's PreviewWindow stood (section "Windows", four entries per collection whose keys
// are the folder's path relative to DataRoot in backslash form followed by " XCoordinate",
// " YCoordinate", " Height" or " scrollPos", for example "Collections\Sport\ XCoordinate").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

inline constexpr std::string_view kWindowsFileName = "Windows.ini";
inline constexpr std::string_view kOpenSection = "Open";
inline constexpr std::string_view kWindowsSection = "Windows";

// The stored place of a PreviewWindow; 0 for a value that is not stored.
struct PreviewGeometry {
    int left = 0;
    int top = 0;
    int height = 0;
    int scrollPos = 0;
    bool operator==(const PreviewGeometry&) const = default;
};

struct OpenPreview {
    std::filesystem::path folder;
    std::optional<PreviewGeometry> geometry; // written to section "Windows" when given
};

class WindowsIni {
public:
    WindowsIni(const std::filesystem::path& settingsFolder, std::filesystem::path dataRoot);

    const std::filesystem::path& file() const { return file_; }

    // Erases section "Open" and lists the given windows in their opening order.
    bool SavePreviewList(const std::vector<OpenPreview>& previews);
    // The folders of section "Open" in order. Only existing folders inside DataRoot are given back.
    std::vector<std::filesystem::path> RestorePreviewList() const;
    // Deletes every "Windows" entry whose collection folder no longer exists.
    bool RemoveStaleWindowEntries();
    // A collection or group renamed: names relative to the CollectionsRoot ("Sport", "Group\Sport"
    // or "Group/Sport"). Matching parts of the keys change; suffixes and values stay.
    bool RenameCollectionInWindowEntries(std::string_view oldName, std::string_view newName);

    PreviewGeometry ReadPreviewGeometry(const std::filesystem::path& folder) const;
    bool WritePreviewGeometry(const std::filesystem::path& folder, const PreviewGeometry& geometry);

    // "Collections\Sport\" for DataRoot + "Collections/Sport/"; nothing for a folder outside DataRoot.
    std::optional<std::string> windowKeyPrefix(const std::filesystem::path& folder) const;

private:
    std::filesystem::path file_;
    std::filesystem::path dataRoot_;
};

} // namespace cl
