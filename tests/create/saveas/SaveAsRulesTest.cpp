// The Save As decisions without the dialog: proposed names, the ".gif" ending, what a typed name
// must pass and when a file is replaced.

#include "SaveAsFixture.h"

#include "create/FileNameRules.h"
#include "support/FailureConditions.h"

#include <QFile>

#include <sys/stat.h>

namespace cl {
namespace {

using test::SaveAsFixture;

class SaveAsRulesTest : public SaveAsFixture {};

TEST_F(SaveAsRulesTest, TheProposedNameFollowsTheKindOfSave) {
    struct Case {
        QString mode;
        QString siteAddress, siteName, emailAddress;
        bool isNew;
        QStringList folderNames;
        QString proposed;
    };
    const QString dropped = QStringLiteral("/tmp/cache/logo[2].gif");
    const Case cases[] = {
        {save_mode::WebSite, "ftp://abc/page/", {}, {}, true, {}, "abc.gif"},
        {save_mode::WebSite, "abc", {}, {}, true, {}, "abc.gif"},
        {save_mode::WebSite, "C:\\pages\\home.html", {}, {}, false, {}, "home"},
        {save_mode::WebSite, "http://WWW.Example.org/news/today.html", {}, {}, true, {}, "Example.org.gif"},
        {save_mode::WebSite, "https://shop.example.org", {}, {}, false, {}, "shop.example.org.gif"},
        {save_mode::WebSite, "http://127.0.0.1:8000/", {}, {}, true, {}, "127.0.0.1.gif"},
        {save_mode::WebSite, "http://joe:secret@example.org:8080/x", {}, {}, true, {}, "example.org.gif"},
        {save_mode::WebSite, "https://example.org?q=a|b", {}, {}, true, {}, "example.org.gif"},
        {save_mode::WebSite, "abc", {}, {}, false, {}, "current.gif"},
        {save_mode::WebSite, "", {}, {}, false, {}, "current.gif"},
        {save_mode::WebSite,
         "",
         {},
         {},
         true,
         {"Untitled-1.gif", "untitled-7.gif", "news.gif"},
         "Untitled-8.gif"},
        {save_mode::WebSite, "", {}, {}, true, {"Untitled-2 copy.gif"}, "Untitled-1.gif"},
        {save_mode::Email, {}, {}, "", true, {}, "who@where.gif"},
        {save_mode::Email, {}, {}, "MailTo:joe@example.org", true, {}, "joe@example.org.gif"},
        {save_mode::Email, {}, {}, "joe@example.org:25", false, {}, "joe@example.org.gif"},
        {save_mode::Mp3, {}, "", {}, true, {}, "Album name"},
        {save_mode::Mp3,
         {},
         QString::fromUtf8("Blue Train 日本"),
         {},
         true,
         {},
         QString::fromUtf8("Blue Train 日本.gif")},
        {save_mode::Zip, {}, {}, {}, true, {}, "*.*"},
        {save_mode::ExeBrowser, {}, {}, {}, true, {}, "*.*"},
    };
    for (const Case& c : cases) {
        SaveAsRequest r = request(c.mode);
        r.siteAddress = c.siteAddress;
        r.siteName = c.siteName;
        r.emailAddress = c.emailAddress;
        r.isNew = c.isNew;
        r.currentFileName = QStringLiteral("current.gif");
        EXPECT_EQ(ProposedName(r, c.folderNames), c.proposed)
            << c.mode.toStdString() << " " << c.siteAddress.toStdString();
    }

    SaveAsRequest drop = request(save_mode::File);
    drop.sourceFile = dropped;
    EXPECT_EQ(ProposedName(drop, {}), "logo[2].gif");
    drop.preparedName = QStringLiteral("logo.gif");
    EXPECT_EQ(ProposedName(drop, {}), "logo.gif");
}

TEST_F(SaveAsRulesTest, TheNameEndsInGif) {
    const std::pair<QString, QString> cases[] = {
        {"report", "report.gif"},         {"report.gifx", "report.gif"}, {"page.html", "page.html.gif"},
        {"Album name", "Album name.gif"}, {"Logo.GIF", "Logo.GIF"},      {"a.b.gif", "a.b.gif"},
        {"trailing.", "trailing..gif"},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(WithGifExtension(typed), saved) << typed.toStdString();
}

TEST_F(SaveAsRulesTest, ATypedNameIsCheckedBeforeAnythingIsWritten) {
    using Kind = SaveAsVerdict::Kind;
    struct Case {
        QString folder;
        QString typed;
        Kind kind;
        QString messageOrTarget;
    };
    const QString plain = QString::fromLatin1(kNotAPlainNameMessage);
    const QString invalid = QString::fromLatin1(kInvalidFileNameMessage);
    const Case cases[] = {
        {"Sport", "report", Kind::Save, at("Sport/report.gif")},
        {"Sport", "  report.gifx ", Kind::Save, at("Sport/report.gif")},
        {"Music/Jazz", QString::fromUtf8("Über ]x[ 日本"), Kind::Save,
         at(QString::fromUtf8("Music/Jazz/Über ]x[ 日本.gif"))},
        {"Sport", "logo.gif", Kind::AskReplace, saveas_message::ReplaceQuestion("Logo.gif")},
        {"Sport", "", Kind::Refused, saveas_message::NoName},
        {"Sport", "   ", Kind::Refused, saveas_message::NoName},
        {"Sport", "a;b", Kind::Refused, invalid},
        {"Sport", "|x|x|", Kind::Refused, invalid},
        {"Sport", "two\nlines", Kind::Refused, invalid},
        {"Sport", "../x", Kind::Refused, plain},
        {"Sport", "..", Kind::Refused, plain},
        {"Sport", "/etc/passwd", Kind::Refused, plain},
        {"Sport", QString(10000, u'x'), Kind::Refused, saveas_message::TooLong(255)},
        {"", "report", Kind::Refused, saveas_message::RootChosen},
        {"Missing", "report", Kind::Refused, saveas_message::RootChosen},
    };
    for (const Case& c : cases) {
        const SaveAsVerdict verdict = CheckSave(request(save_mode::WebSite), at(c.folder), c.typed);
        EXPECT_EQ(verdict.kind, c.kind) << c.typed.left(40).toStdString();
        EXPECT_EQ(c.kind == Kind::Save ? verdict.target : verdict.message, c.messageOrTarget)
            << c.typed.left(40).toStdString();
    }
    const SaveAsVerdict outside =
        CheckSave(request(save_mode::WebSite), QString::fromStdString(home.path().string()), "x");
    EXPECT_EQ(outside.message, saveas_message::RootChosen);
    EXPECT_EQ(CheckSave(request(save_mode::WebSite), at("Sport"), "logo").target, at("Sport/Logo.gif"))
        << "the file there is replaced, not joined by a second one differing in case";
    EXPECT_EQ(filesIn("Sport"), (QStringList{"Logo.gif", "golf.gif"})) << "checking writes nothing";
}

TEST_F(SaveAsRulesTest, AChooserTakesAnyCollectionButNotTheRoot) {
    for (const QString& mode : {save_mode::Zip, save_mode::ExeBrowser}) {
        EXPECT_EQ(CheckSave(request(mode), at("Music/Jazz"), "*.*").kind, SaveAsVerdict::Kind::Save);
        EXPECT_EQ(CheckSave(request(mode), root, "*.*").message, saveas_message::RootChosen);
    }
}

TEST_F(SaveAsRulesTest, AReadOnlyCollectionIsNamedAndLeftAsItWas) {
    ASSERT_EQ(::chmod(at("Sport").toLocal8Bit().constData(), 0555), 0);
    {
        test::PermissionsBind asAUser;
        const SaveAsVerdict verdict = CheckSave(request(save_mode::WebSite), at("Sport"), "report");
        EXPECT_EQ(verdict.kind, SaveAsVerdict::Kind::Refused);
        EXPECT_EQ(verdict.message, saveas_message::ReadOnlyFolder(at("Sport")));
        EXPECT_TRUE(verdict.message.contains("\"Sport\""));
    }
    ::chmod(at("Sport").toLocal8Bit().constData(), 0755);
    EXPECT_EQ(filesIn("Sport"), (QStringList{"Logo.gif", "golf.gif"}));
}

TEST_F(SaveAsRulesTest, TheStartingFolderIsTheLastSaveWhileItExists) {
    EXPECT_EQ(StartingFolder(at("Music/Jazz"), at("Sport"), root), at("Music/Jazz"));
    EXPECT_EQ(StartingFolder(at("Gone"), at("Sport"), root), at("Sport"));
    EXPECT_EQ(StartingFolder({}, QString::fromStdString(home.path().string()), root), root);
    EXPECT_EQ(StartingFolder(at("Sport/../../.."), {}, root), root);
}

TEST_F(SaveAsRulesTest, ARememberedFolderFollowsTheRenameOfItsCollection) {
    const std::tuple<QString, QString> cases[] = {
        {at("Music"), at("Sounds")},    {at("Music/Jazz"), at("Sounds/Jazz")},
        {at("Musical"), at("Musical")}, {at("Sport"), at("Sport")},
        {QString(), QString()},
    };
    for (const auto& [before, after] : cases)
        EXPECT_EQ(FolderAfterRename(before, at("Music"), at("Sounds")), after) << before.toStdString();
}

} // namespace
} // namespace cl
