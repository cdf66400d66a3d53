/*
 * Builds the command tables as new vectors on each call: the menu bar as a list of titled menus,
 * each with its own list of entries, and the banner's pop-up as one flat list. Each entry pairs a
 * MenuCommand with a caption and, where given, a shortcut and a checkable flag. A separator is an
 * ordinary entry carrying the Separator command. Nothing is shared between calls, so a caller may
 * change the vectors it gets.
 */
#include "browser/menus/MenuCommands.h"

namespace cl {

namespace {

using C = MenuCommand;
using K = QKeySequence;

// Every separator in both tables comes from here, so all of them carry MenuCommand::Separator with
// an empty caption, no shortcut and checkable false.
CommandEntry separator() {
    return {C::Separator, QString()};
}

} // namespace

// Aggregate initialisation fills CommandEntry in member order: command, caption, then an optional
// shortcut, then an optional checkable flag. This is why {C::BrowserMode, caption, {}, true}
// passes an empty QKeySequence: it only serves to reach the flag. Shortcuts are parsed from Qt's
// portable text such as "Ctrl+Alt+P". No two entries of the menu bar share a shortcut. Captions
// need not be unique: "Preferences..." belongs to both PreviewPreferences and Preferences, so code
// must tell entries apart by command, never by caption.
std::vector<MenuTableEntry> BrowserMenuTable() {
    return {
        {QStringLiteral("File"),
         {{C::Open, QStringLiteral("Open..."), K(QStringLiteral("Ctrl+O"))},
          {C::CreateNew, QStringLiteral("Create New..."), K(QStringLiteral("Ctrl+N"))},
          {C::Delete, QStringLiteral("Delete")},
          {C::Export, QStringLiteral("Export...")},
          separator(),
          {C::Launch, QStringLiteral("Launch")},
          {C::MailTo, QStringLiteral("Mail To"), K(QStringLiteral("Ctrl+M"))},
          {C::Mail, QStringLiteral("Mail...")},
          {C::Package, QStringLiteral("Package...")},
          {C::PackageAndMail, QStringLiteral("Package and Mail...")},
          separator(),
          {C::Capture, QStringLiteral("Capture from Web Browser..."), K(QStringLiteral("Ctrl+D"))},
          separator(),
          {C::Print, QStringLiteral("Print..."), K(QStringLiteral("Ctrl+Alt+P"))},
          {C::PrintOne, QStringLiteral("Print One"), K(QStringLiteral("Ctrl+P"))},
          {C::PrintSetup, QStringLiteral("Print Setup...")},
          separator(),
          {C::Exit, QStringLiteral("Exit"), K(QStringLiteral("Ctrl+Q"))}}},
        {QStringLiteral("Edit"),
         {{C::Edit, QStringLiteral("Edit..."), K(QStringLiteral("Ctrl+E"))},
          {C::Copy, QStringLiteral("Copy"), K(QStringLiteral("Ctrl+C"))},
          {C::CopyTo, QStringLiteral("Copy To")},
          {C::PasteAndConvert, QStringLiteral("Paste and Convert..."), K(QStringLiteral("Ctrl+U"))},
          separator(),
          {C::Find, QStringLiteral("Find..."), K(QStringLiteral("Ctrl+F"))},
          {C::GetInfo, QStringLiteral("Get Info..."), K(QStringLiteral("Ctrl+I"))}}},
        {QStringLiteral("Mode"),
         {{C::BrowserMode, QStringLiteral("Browser"), {}, true},
          {C::EditorMode, QStringLiteral("Editor")},
          {C::PreviewMode, QStringLiteral("Preview")},
          separator(),
          {C::LaunchAtBootTime, QStringLiteral("Launch at Boot Time"), {}, true},
          {C::AutoSurf, QStringLiteral("Auto Surf")}}},
        {QStringLiteral("Collections"), {}},
        {QStringLiteral("Maintenance"),
         {{C::CollectionCenter, QStringLiteral("Open Collection Center...")},
          {C::BackupCollections, QStringLiteral("Backup Collections...")},
          {C::PackageCollections, QStringLiteral("Package Collections...")},
          {C::PackageAndMailCollections, QStringLiteral("Package and Mail Collections...")},
          {C::PasswordProtectInstallers, QStringLiteral("Password Protect Installers"), {}, true},
          separator(),
          {C::Overview, QStringLiteral("Overview...")},
          separator(),
          {C::CheckLinks, QStringLiteral("Check Links...")},
          {C::ImportBookmarks, QStringLiteral("Import Bookmarks...")},
          {C::ExportBookmarks, QStringLiteral("Export Bookmarks...")}}},
        {QStringLiteral("Action"),
         {{C::MultiLaunch, QStringLiteral("Multi Launch"), K(QStringLiteral("Ctrl+L"))},
          {C::DefineMultiLaunch, QStringLiteral("Define Multi Launch...")},
          separator(),
          {C::DropInfo, QStringLiteral("Open Drop Info...")},
          separator(),
          {C::AutoRefresh, QStringLiteral("Auto Refresh Internet Explorer...")},
          {C::CloseAllBrowserWindows, QStringLiteral("Close All Internet Explorer Windows")},
          {C::AutoClosePopups, QStringLiteral("Auto Close Popups"), {}, true},
          {C::Navigate, QStringLiteral("Navigate..."), K(QStringLiteral("Ctrl+G"))},
          separator(),
          {C::ConnectToInternet, QStringLiteral("Connect To Internet...")}}},
        {QStringLiteral("Previews"),
         {{C::CloseAllPreviews, QStringLiteral("Close All Previews"), K(QStringLiteral("Ctrl+W"))},
          {C::PreviewCurrentCollection, QStringLiteral("Preview Current Collection")},
          {C::ShowPreviewWindows, QStringLiteral("Show Preview Windows")},
          separator(),
          {C::PreviewPreferences, QStringLiteral("Preferences...")}}},
        {QStringLiteral("Settings"),
         {{C::HideLogo, QStringLiteral("Hide Logo")},
          {C::Skin, QStringLiteral("Skin...")},
          {C::UserProfile, QStringLiteral("User Profile...")},
          separator(),
          {C::Preferences, QStringLiteral("Preferences...")}}},
        {QStringLiteral("Help"),
         {{C::Help, QStringLiteral("Help")}, {C::About, QStringLiteral("About Cardlinker...")}}},
    };
}

// The pop-up reuses seven commands of the menu bar (Edit, Launch, MailTo, Mail, Package,
// PackageAndMail, GetInfo) under the same captions. It adds RespondTo and PlayMp3, which appear in
// no other table. None of its entries has a shortcut or is checkable.
std::vector<CommandEntry> CardlinkerPopupTable() {
    return {{C::Edit, QStringLiteral("Edit...")},
            separator(),
            {C::Launch, QStringLiteral("Launch")},
            {C::MailTo, QStringLiteral("Mail To")},
            {C::RespondTo, QStringLiteral("Respond To...")},
            separator(),
            {C::Mail, QStringLiteral("Mail...")},
            {C::Package, QStringLiteral("Package...")},
            {C::PackageAndMail, QStringLiteral("Package and Mail...")},
            separator(),
            {C::PlayMp3, QStringLiteral("Play MP3")},
            separator(),
            {C::GetInfo, QStringLiteral("Get Info...")}};
}

} // namespace cl
