// The pieces of the hub that decide without a window: texts, stepping, the folder list, the keys,
// the autostart entry, the help page, the link page and the skin.
#include "browser/window/ArrowKeys.h"
#include "browser/window/AutostartEntry.h"
#include "browser/window/CardlinkerTextWindow.h"
#include "browser/window/FacePictures.h"
#include "browser/window/FolderList.h"
#include "browser/window/HelpPage.h"
#include "browser/window/HoverTexts.h"
#include "browser/window/InfoLine.h"
#include "browser/window/SiteHostName.h"
#include "browser/window/SpriteSheet.h"
#include "browser/window/Ticker.h"
#include "collections/store/FolderListing.h"
#include "core/widgets/TextFit.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace cl;
using namespace cl::test;

TEST(SiteHostNameTest, TakesTheHostOutOfAnAddress) {
    struct Case {
        const char* address;
        const char* host;
    };
    for (const Case& c : {Case{"http://www.example.org/page/1", "example.org"},
                          Case{"HTTPS://WWW.Example.org", "Example.org"},
                          Case{"https://shop.example.org/x", "shop.example.org"},
                          Case{"shop.example.org/x/y", "shop.example.org"},
                          Case{"ftp://files.example.org", "files.example.org"}, Case{"", ""},
                          Case{"mailto:a@b.example", "mailto:a@b.example"}})
        EXPECT_EQ(SiteHostName(QString::fromLatin1(c.address)), QString::fromLatin1(c.host)) << c.address;
}

TEST(TickerTextTest, DefaultTextsByKind) {
    const QString date = QStringLiteral("24/12/2024");
    struct Case {
        std::string kind, tickerText, siteAddress, email, siteName;
        bool animate;
        QString expected;
    };
    // With animation, kinds 0 and 1 get a padded "CLICK TO …" line ending with the date; kind 2
    // has no date. A custom ticker text such as "  Big sale today | " loses its outer spaces and
    // gets two trailing spaces, giving "Big sale today |  ".
    const std::vector<Case> cases = {
        {"0", "", "http://www.example.org/start", "", "Example", true,
         QStringLiteral(" CLICK TO GO TO : example.org  24/12/2024  ")},
        {"0", "", "http://www.example.org/start", "", "Example", false, QStringLiteral("example.org")},
        {"1", "", "", "ann@example.org", "Ann", true,
         QStringLiteral(" CLICK TO EMAIL : ann@example.org  24/12/2024  ")},
        {"1", "", "", "ann@example.org", "Ann", false, QStringLiteral("ann@example.org")},
        {"2", "", "", "", "Night Songs", false, QStringLiteral(" CLICK TO PLAY : Night Songs  ")},
        {"0", "  Big sale today | ", "http://www.example.org", "", "", true,
         QStringLiteral("Big sale today |  ")},
    };
    for (const Case& c : cases) {
        CardlinkerRecord record;
        record.kind = c.kind;
        record.tickerText = c.tickerText;
        record.siteAddress = c.siteAddress;
        record.emailAddress = c.email;
        record.siteName = c.siteName;
        EXPECT_EQ(DefaultTickerText(record, c.animate, date), c.expected) << c.kind << c.animate;
    }
}

TEST(TickerScrollTest, LoopsThroughItsWidthAndRestartsForANewText) {
    TickerScroll scroll;
    scroll.setText(QStringLiteral("abc  "), 50);
    scroll.advance(30);
    scroll.advance(30);
    // The offset wraps at the width: 30 + 30 = 60, and 60 mod 50 = 10. Setting the same text again
    // keeps 10, while a new text starts again at 0.
    EXPECT_EQ(scroll.offset(), 10);
    scroll.setText(QStringLiteral("abc  "), 50);
    EXPECT_EQ(scroll.offset(), 10);
    scroll.setText(QStringLiteral("other  "), 70);
    EXPECT_EQ(scroll.offset(), 0);
}

TEST(ShortenToWidthTest, CutsUntilNarrowerAndAddsDots) {
    const QFont arial8(QStringLiteral("Arial"), 8);
    const QFontMetrics metrics(arial8);
    EXPECT_EQ(ShortenToWidth(QStringLiteral("Short"), 200, arial8), QStringLiteral("Short"));
    const QString longText = QString(10000, QLatin1Char('W'));
    const QString cut = ShortenToWidth(longText, 120, arial8);
    ASSERT_TRUE(cut.endsWith(QLatin1String("...")));
    const QString kept = cut.chopped(3);
    EXPECT_LT(metrics.horizontalAdvance(kept), 120);
    // The cut is as small as it can be: adding back a single W would reach 120.
    EXPECT_GE(metrics.horizontalAdvance(kept + QLatin1Char('W')), 120); // no more was cut than needed
    // Characters outside the basic plane are never split.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\x8D").repeated(200);
    const QString fitted = ShortenToWidth(emoji, 60, arial8);
    EXPECT_FALSE(fitted.chopped(3).isEmpty());
    EXPECT_FALSE(fitted.chopped(3).endsWith(QChar(QChar::highSurrogate(0x1F30D))));
    // An even length with no lone high surrogate at the end shows that every emoji was kept or
    // dropped whole.
    EXPECT_EQ(fitted.chopped(3).size() % 2, 0);
}

TEST(StepThroughTest, NextAndPreviousComeRoundAtTheEnds) {
    const QStringList names = {QStringLiteral("a.gif"), QStringLiteral("B.gif"), QStringLiteral("c.gif")};
    struct Case {
        const char* current;
        StepDirection direction;
        const char* expected;
        bool wrapped;
    };
    // The current name is matched ignoring case, so "b.GIF" finds "B.gif". A name not in the list
    // counts as position 0, so Plus gives B.gif and Minus wraps to c.gif.
    for (const Case& c : {Case{"a.gif", StepDirection::Plus, "B.gif", false},
                          Case{"b.GIF", StepDirection::Plus, "c.gif", false},
                          Case{"c.gif", StepDirection::Plus, "a.gif", true},
                          Case{"a.gif", StepDirection::Minus, "c.gif", true},
                          Case{"c.gif", StepDirection::Minus, "B.gif", false},
                          // A name that is gone counts as the first place.
                          Case{"gone.gif", StepDirection::Plus, "B.gif", false},
                          Case{"gone.gif", StepDirection::Minus, "c.gif", true}}) {
        const auto step = StepThrough(names, QString::fromLatin1(c.current), c.direction);
        ASSERT_TRUE(step) << c.current;
        EXPECT_EQ(step->name, QString::fromLatin1(c.expected)) << c.current;
        EXPECT_EQ(step->wrapped, c.wrapped) << c.current;
    }
    // An empty list gives no step, and a single name steps to itself, counted as wrapped.
    EXPECT_FALSE(StepThrough({}, QStringLiteral("a.gif"), StepDirection::Plus));
    const auto alone = StepThrough({QStringLiteral("x.gif")}, QStringLiteral("x.gif"), StepDirection::Plus);
    EXPECT_EQ(alone->name, QStringLiteral("x.gif"));
    EXPECT_TRUE(alone->wrapped);
}

TEST(FolderListTest, SortedByNameAndReadAgainOnlyWhenTheFolderChanged) {
    TempDir dir;
    for (const char* name : {"b.gif", "a.GIF", "C.gif", "notes.txt"})
        writeFile(dir / name, "x");
    std::filesystem::create_directories(dir / "sub.gif");
    const QString folder = QString::fromStdString(dir.path().string()) + QLatin1Char('/');
    FolderList list(NameCollator(QLocale(QLocale::English)));
    // Only .gif files in any letter case are listed: notes.txt and the sub.gif folder are left
    // out. The collator sorts them ignoring case. Three calls do one read, because the result is
    // cached.
    EXPECT_EQ(list.names(folder), (QStringList{"a.GIF", "b.gif", "C.gif"}));
    list.names(folder);
    list.names(folder);
    EXPECT_EQ(list.reads(), 1);

    // A file added (and the folder's time moved on) is seen at the next listing.
    writeFile(dir / "aa.gif", "x");
    // The folder's time is moved on by a second so the change is seen even where time stamps are
    // coarse.
    std::filesystem::last_write_time(dir.path(),
                                     std::filesystem::last_write_time(dir.path()) + std::chrono::seconds(1));
    EXPECT_EQ(list.names(folder), (QStringList{"a.GIF", "aa.gif", "b.gif", "C.gif"}));
    EXPECT_EQ(list.reads(), 2);
    // invalidate forces the next listing to read the folder again, even though it did not change.
    list.invalidate();
    list.names(folder);
    EXPECT_EQ(list.reads(), 3);
}

TEST(ArrowKeysTest, OneStepPerTickWhileHeldAndOneForATap) {
    ArrowKeys keys;
    // Up is not a stepping key, so it is refused and queues no step.
    EXPECT_FALSE(keys.press(Qt::Key_Up, false));
    EXPECT_FALSE(keys.takeStep());

    keys.press(Qt::Key_Right, false);
    keys.press(Qt::Key_Right, true); // the keyboard's own repeat adds nothing
    // A held key gives one step per takeStep, whatever the auto-repeat presses add. Release ends
    // the stepping.
    EXPECT_EQ(keys.takeStep(), StepDirection::Plus);
    EXPECT_EQ(keys.takeStep(), StepDirection::Plus);
    keys.release(Qt::Key_Right, false);
    EXPECT_FALSE(keys.takeStep());

    keys.press(Qt::Key_Left, false); // pressed and let go between two ticks
    keys.release(Qt::Key_Left, false);
    // A tap that is pressed and released between two ticks still gives exactly one step.
    EXPECT_EQ(keys.takeStep(), StepDirection::Minus);
    EXPECT_FALSE(keys.takeStep());
}

TEST(AutostartTest, ExecArgumentsSurviveQuotingAndEscaping) {
    struct Case {
        const char* argument;
        const char* written;
    };
    for (const Case& c : {Case{"/opt/cardlinker/bin/cardlinker", R"("/opt/cardlinker/bin/cardlinker")"},
                          Case{"/home/a b/My \"Cards\"", R"("/home/a b/My \\"Cards\\"")"},
                          Case{"/x/$HOME/`id`", R"("/x/\\$HOME/\\`id\\`")"}, Case{R"(/x\y)", R"("/x\\\\y")"},
                          Case{"/x/100%", R"("/x/100%%")"}})
        EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(c.argument)), QString::fromUtf8(c.written))
            << c.argument;
    // A newline cannot be written in an Exec argument, so an empty result is returned.
    EXPECT_FALSE(DesktopExecArgument(QStringLiteral("/x\ny")));
}

TEST(AutostartTest, InstallWritesTheEntryAndRemoveTakesItAway) {
    TempDir dir;
    AutostartEntry entry(dir / "config" / "autostart");
    EXPECT_FALSE(entry.installed());
    ASSERT_TRUE(entry.install(QStringLiteral("/usr/bin/cardlinker"), "/home/u/Cards Library/"));
    ASSERT_TRUE(entry.installed());
    const std::string text = readFile(entry.file());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/usr/bin/cardlinker\" --home \"/home/u/Cards Library/\"\n"),
              std::string::npos);
    // Removing succeeds both when the file is there and when it is already gone.
    EXPECT_TRUE(entry.remove());
    EXPECT_FALSE(entry.installed());
    EXPECT_TRUE(entry.remove()); // nothing there is fine
    // An executable path with a newline makes install fail and leaves no entry behind.
    EXPECT_FALSE(entry.install(QStringLiteral("/usr/bin/card\nlinker"), "/home/u"));
    EXPECT_FALSE(entry.installed());
}

TEST(HelpPageTest, AMissingPageIsWrittenAndAnExistingOneKept) {
    TempDir dir;
    // A missing help folder is created and the built-in page is written as index.htm inside it.
    const auto page = EnsureHelpPage(dir / "help");
    ASSERT_EQ(page, dir / "help" / "index.htm");
    EXPECT_NE(readFile(page).find("<title>Cardlinker Help</title>"), std::string::npos);
    writeFile(page, "my own help");
    EXPECT_EQ(EnsureHelpPage(dir / "help"), page);
    EXPECT_EQ(readFile(page), "my own help");
    writeFile(dir / "file", "x");
    // When a plain file sits where the folder should go, the page cannot be made and an empty path
    // is returned.
    EXPECT_TRUE(EnsureHelpPage(dir / "file" / "help").empty()); // cannot be made
}

TEST(TextWithLinksTest, AddressesBecomeLinksAndEverythingElseStaysText) {
    const QString html =
        TextWithLinksHtml(QStringLiteral("News: www.example.org/news\r\n<b>bold</b> & more\n"
                                    "Write to ann@example.org or https://x.example/a?b=1&c=2"));
    EXPECT_TRUE(
        html.contains(QLatin1String("<a href=\"http://www.example.org/news\">www.example.org/news</a>")));
    EXPECT_TRUE(html.contains(QLatin1String("&lt;b&gt;bold&lt;/b&gt; &amp; more")));
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"mailto:ann@example.org\">ann@example.org</a>")));
    EXPECT_TRUE(html.contains(QLatin1String("<a href=\"https://x.example/a?b=1&amp;c=2\">")));
    EXPECT_FALSE(html.contains(QLatin1String("<b>")));
    // A javascript: address is left as text, never turned into a link.
    EXPECT_FALSE(TextWithLinksHtml(QStringLiteral("javascript:alert(1)")).contains(QLatin1String("href")));
}

TEST(SkinTest, ASkinFileIsUsedAndAnythingElseFallsBackToTheBuiltInPanel) {
    TempDir dir;
    QImage red(602, 292, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "Red.jpg").string()), "JPEG"));
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "Red.png").string()), "PNG"));
    writeFile(dir / "Broken.gif", "GIF89a broken");
    const QImage builtIn = BuiltInPanel();
    ASSERT_FALSE(builtIn.isNull());
    EXPECT_EQ(builtIn.size(), QSize(602, 292));

    // The red JPEG is used at full size; the middle pixel is checked to be strongly red.
    const QImage skin = LoadSkin(dir.path(), "Red.jpg");
    EXPECT_EQ(skin.size(), QSize(602, 292));
    EXPECT_GT(qRed(skin.pixel(300, 150)), 200);
    EXPECT_LT(qGreen(skin.pixel(300, 150)), 50);
    // Missing, PNG, broken GIF, parent-path and empty names all fall back to the built-in panel.
    for (const char* name : {"Missing.jpg", "Red.png", "Broken.gif", "../Red.jpg", ""})
        EXPECT_EQ(LoadSkin(dir.path(), name), builtIn) << name;
}

TEST(PicturesTest, TheBuiltInPicturesAreThere) {
    EXPECT_EQ(ButtonSprites().size(), kSpriteSheetSize);
    EXPECT_EQ(LogoStrip().size(), QSize(602, 53));
    EXPECT_FALSE(AboutPicture().isNull());
    // Every sprite lies on the sheet, apart from the others.
    std::vector<QRect> placed;
    // Each sprite in each of its three looks must lie within the sheet and must not overlap any
    // rectangle placed before it.
    for (int i = 0; i < static_cast<int>(Sprite::Count); ++i)
        for (const Look look : {Look::Empty, Look::Available, Look::Hot}) {
            const QRect r = spriteRect(static_cast<Sprite>(i), look);
            EXPECT_TRUE(QRect(QPoint(0, 0), kSpriteSheetSize).contains(r)) << i;
            for (const QRect& other : placed)
                EXPECT_FALSE(other.intersects(r)) << i;
            placed.push_back(r);
        }
}

TEST(InfoLineTest, DrawnLargeAndScaledDownAndClearedByItsTimer) {
    const QImage picture = RenderInfoLine(QStringLiteral("Loaded Cardlinker: Example"));
    EXPECT_EQ(picture.size(), QSize(350, 30));
    // The corner pixel is white, and more than 20 dark pixels show that text was drawn.
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
    int dark = 0;
    for (int x = 0; x < 350; ++x)
        for (int y = 0; y < 30; ++y)
            dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);

    InfoLine line;
    QSignalSpy changes(&line, &InfoLine::changed);
    // A new text emits changed once and starts a single-shot 6000 ms timer.
    line.show(QStringLiteral("Hello"));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(line.hintTimer().isActive());
    EXPECT_EQ(line.hintTimer().interval(), 6000);
    EXPECT_TRUE(line.hintTimer().isSingleShot());
    line.show(QStringLiteral("Hello")); // the same text is ignored
    EXPECT_EQ(changes.size(), 1);
    // Emitting timeout directly clears the text and emits changed a second time, without waiting
    // six seconds.
    QMetaObject::invokeMethod(&line.hintTimer(), "timeout");
    EXPECT_EQ(line.text(), QString());
    EXPECT_EQ(changes.size(), 2);
}

TEST(HoverTextTest, TextsFollowTheCardlinker) {
    FaceFacts facts;
    facts.kind = QStringLiteral("2");
    // Kind 2 gives the MP3 wording. The password texts depend on masterPassword and then on
    // hasPasswords.
    EXPECT_EQ(HoverText(HotSpot::KindIndicator, facts),
              QStringLiteral("Type of Cardlinker. This is an MP3 Cardlinker"));
    EXPECT_EQ(HoverText(HotSpot::Banner, facts), QStringLiteral("Click to start playing this MP3 album"));
    EXPECT_EQ(HoverText(HotSpot::PasswordIndicator, facts),
              QStringLiteral("Password function not active. Please define a master password"));
    facts.masterPassword = true;
    EXPECT_EQ(HoverText(HotSpot::PasswordButton, facts),
              QStringLiteral("Password. No password defined. Right click to edit"));
    facts.hasPasswords = true;
    EXPECT_EQ(HoverText(HotSpot::PasswordButton, facts),
              QStringLiteral("Password. Click to access password. Right click to edit"));

    const HintPanelTexts hint =
        HintPanelFill(QString(500, QLatin1Char('N')), QStringLiteral("http://a.example"),
                      QString(1000, QLatin1Char('d')), 320);
    EXPECT_TRUE(hint.siteName.endsWith(QLatin1String("...")));
    EXPECT_LT(QFontMetrics(QFont(QStringLiteral("Arial"), 8)).horizontalAdvance(hint.siteName.chopped(3)),
              320 - 43);
    EXPECT_EQ(hint.siteAddress, QStringLiteral("http://a.example"));
    EXPECT_EQ(hint.description.size(), 300);
    // With all three inputs empty, anything() reports that there is nothing to show.
    EXPECT_FALSE(HintPanelFill({}, {}, {}, 320).anything());
}
