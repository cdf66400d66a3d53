#pragma once
// The user's preferences: one value per key of "Preferences.ini", section "Settings", each named as
// its key and initialised to its default. Loaded once at start and saved as a whole by the
// SettingsStore; every other part reads and changes these values, never the file.
//
// On/off values are the words "Yes" and "No" ("On" and "Off" for browserHotKeyCapture); any other
// text counts as the state that is not tested for.

#include <QSize>

#include <filesystem>
#include <string>
#include <string_view>

namespace cl {

inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
// The favorites value meaning that no Multi Launch collection is chosen.
inline constexpr std::string_view kNoMultiLaunchCollection = "Select Multi Launch Collection";

// Half the BrowserWindow's default outer size, so that a first start centres it.
inline constexpr int kBrowserHalfWidth = 301;
inline constexpr int kBrowserHalfHeight = 146;

struct Settings {
    int Xcoordinate = 0; // see defaultsForScreen
    int Ycoordinate = 0;
    std::string LogoOff = "No";
    std::string previewMode = "Mixed";
    std::string sortPreviewMode = "Auto";
    std::string previewSize = "Medium";
    std::string skinToUse = "Metal non-slip.jpg";
    std::string favorites = std::string(kNoMultiLaunchCollection); // a full path, or that text
    std::string SMTPserver;
    std::string EmailAddress;
    std::string showPreviewWindowsAtStart = "Yes";
    std::string showTicker = "No";
    std::string pauseOnScreenSaver = "Yes";
    std::string askBeforeConnectingModem = "Yes";
    std::string alwaysAskPhoneBookEntry = "Yes";
    std::string CheckEnhanced = "Yes";
    std::string alwaysAskbeforeEnhancedCheck = "Yes";
    int enhancedDownloadLimitMB = 100; // a larger enhanced version is refused
    int packageExpansionLimitMB = 2048; // a package that would expand to more is refused
    std::string CaptureActive = "No";
    std::string howToFindBrowser = "Yes";
    std::string howToCapture = "Yes";
    std::string howToModem = "Yes";
    std::string howToTotalTime = "Yes";
    std::string RemotebuttonMode = "Icon";
    std::string connectionType;
    std::string NewBrowserWindow = "Yes";
    std::string browserHotKeyCapture = "On";
    std::string copyButtons = "Yes";
    std::string passwordAsAsterisks = "Yes";
    std::string lastDirectoryEditor; // a full path; empty means the CollectionsRoot
    std::string launchAtBootTime = "No";
    std::string autoClosePopup = "No";
    std::string lastShutWithAutoSurfOn = "No";
    std::string emailCopyme = "No";
    std::string closeIEonQuit = "No";
    int JpegQuality = 75;
    std::string animateTicker = "Yes";
    std::string zipInstaller = "No";
    std::string zipAfterInstaller = "No";
    std::string zipInstallerAfter = "No";
    std::string createZipInstaller = "No";
    std::string compressionPackage = "No";
    std::string compressionBackup = "No";
    std::string useSmartFill = "Yes";
    std::string defaultAutoShow;
    std::string autoShowResetTime = "Yes";
    std::string silentMode = "No";
    std::string lastAccessedDirectory;
    std::string autoHide = "No";
    std::string autoShowscreenSaverOff = "Yes";
    std::string enableCopyMoveMenus = "Yes";
    std::string closeNavigateOnGo = "Yes";
    std::string useLinks = "No";
    std::string autoUpdateMode = "Full";
    std::string StartBrowserHidden = "No";
    std::string remoteOnTop = "No";
    std::string passwordProtectPackage = "No";
    std::string passwordProtectBackup = "No";
    std::string hideBrowserOnAutoSurf = "No";
    std::string waitUntilBrowserDone = "Yes";
    std::string useSmartBackground = "Yes";
    std::string graphicsDirect = "No";
    std::string defaultPhoneBookNumber;
    std::string includeTitleGlobal = "Yes";
    std::string includeHeaderGlobal = "Yes";
    std::string includeFooterGlobal = "Yes";
    std::string includeGraphicsGlobal = "Yes";
    std::string addDividerGlobal = "Yes";
    std::string enableLinksGlobal = "Yes";
    std::string newBrowserOnClickedGlobal = "Yes";
    std::string timeShowGlobal = "Yes";
    std::string OddRowColoringGlobal = "Yes";
    std::string countLinksGlobal = "Yes";
    std::string ShowGridlinesGlobal = "No";
    std::string numberLinksGlobal = "No";
    std::string TemplateGlobal = "Simple";
    std::string headerTextGlobal = "This is a Cardlinker auto generated link page";
    std::string footerTextGlobal = "Please send questions or comments to cardlinker@bramblewick.example";
    int dropInfoTop = 0;
    int dropInfoLeft = 0;
    int autoShowChannel = 1;
    int autoShowInterval = 30 * 1000; // milliseconds (seconds in the file)
    std::string remoteFormActive = "Yes";
    int remoteTop = 0;
    int remoteLeft = 0;
    int EQTop = 0;
    int EQLeft = 0;
    int EQvalue0 = 64;
    int EQvalue1 = 64;
    int EQvalue2 = 64;
    int EQvalue3 = 64;
    int EQvalue4 = 64;
    int EQvalue5 = 64;
    int EQvalue6 = 64;
    int EQvalue7 = 64;
    int autoShowSetBackPeriod = 30 * 1000; // milliseconds (seconds in the file)
    std::string disableAllSiteSounds = "No";
    std::string HeadlineFont = "Arial";
    std::string TextFont = "Arial";
    int HeadlineSize = 18;
    int TextSize = 12;
    int HeadlineStyle = 0;
    int TextStyle = 0;
    int BackgroundColor = 255;
    int HeadlineColor = 0;
    int TextColor = 0;
    std::string HeadlineText = "Title text";
    std::string TextText = "Address text";
    std::string DefaultLanguage = "English -- EN";
    std::string DefaultCountry = "United States -- US";
    std::string DefaultCreator = "your.name@example.com";
    std::string DefaultDistributor = "Bramblewick";
    std::string HeadlineFontDefault = "Arial";
    std::string TextFontDefault = "Arial";
    int HeadlineColorDefault = 0;
    int TextColorDefault = 0;
    int HeadlineStyleDefault = 0;
    int TextStyleDefault = 0;
    std::string useDefaultFontCaptureValues = "Yes";
    int headlineShrinkFactor = 80;
    int textShrinkFactor = 80;
    std::string useHeadline = "No";
    std::string useText = "No";
    std::string openLinkPageInWebBrowser = "Yes";
    std::string userightVU = "Yes";
    std::string useleftVU = "Yes";
    std::string useSignature = "Yes";
    std::string usePersonalCardlinker = "Yes";
    std::string userIdSMTP;
    std::string passwordSMTP; // in clear only here; protected in the file
    // The browser the program drives: a program name or path; empty for the first one installed.
    std::string webBrowserProgram;

    // Derived by the load: the remote control's skin, and whether PreviewWindows show at start while
    // the BrowserWindow starts hidden (showPreviewWindowsAtStart and StartBrowserHidden both "Yes").
    std::string remoteSkin;
    bool showPreviewsWhileHidden = false;

    // The defaults, with the BrowserWindow centred on a screen of the given size.
    static Settings defaultsForScreen(QSize screen);

    // The equaliser bands EQvalue0 to EQvalue7 by number (0..7).
    int& eqBand(int band);
    int eqBand(int band) const;

    bool multiLaunchCollectionChosen() const { return favorites != kNoMultiLaunchCollection; }
    // The folder in which the EditorWindow starts.
    std::filesystem::path editorStartFolder(const std::filesystem::path& collectionsRoot) const;
};

// The remote control's skin: the skin's name with its last four characters replaced by "-remote.jpg".
std::string RemoteSkinName(std::string_view skinToUse);

inline bool isYes(std::string_view value) {
    return value == kYes;
}
inline bool isNo(std::string_view value) {
    return value == kNo;
}
inline bool isOn(std::string_view value) {
    return value == kOn;
}

} // namespace cl
