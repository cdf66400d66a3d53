// The info window on real cardlinkers of each kind: the texts of its pages, its links, the map, and
// the attachment page driven with mouse and keyboard events.

#include "ViewerFixtures.h"

#include "media/info/CardlinkerInfoWindow.h"
#include "media/info/InfoPictures.h"
#include "media/info/InfoTexts.h"
#include "media/info/LinkText.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace cl {
namespace {

namespace fs = std::filesystem;

// Tests that open CardlinkerInfoWindow on cardlinkers saved under a ViewerRig folder tree and
// check the texts, links, status hints, description dialog and map it shows. open builds an
// InfoContext from the test reader, settings, the store folder below rig.dir/Cardlinkers and the
// rig's viewer. It replaces the launch callbacks with recorders, so clicks can be checked through
// launched and mailed instead of starting a browser or mail program. Dialog texts are caught in
// rig.dialogs.texts. The pure helpers CutToFit, MapMarkerFor, BannerStrip, LinkedHtml and
// TargetOfLink are checked on their own without a window.
QString q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

class InfoWindowTest : public testing::Test {
protected:
    // Creates the collection folder so the tests can save cardlinkers into it. Channel tests
    // create their own folder.
    void SetUp() override { fs::create_directories(collection); }

    // Each field is chosen to hit a formatting rule. Whitespace-only comments count as undefined,
    // the empty revision falls back to "1.00", netId "9" shows as "Public", and the bar sequences
    // in the description must appear literally.
    CardlinkerRecord record(const char* kind) const {
        CardlinkerRecord r;
        r.kind = kind;
        r.siteName = "Club Сайт";
        r.siteAddress = "https://club.example.org/";
        r.emailAddress = "info@club.example.org";
        r.creator = "maker@example.org";
        r.created = "01.02.2026 10:11:12";
        r.addressInfo = "Main Street 1\nsee www.example.org/map";
        r.description = "A club |x|x| with |z|z| bars";
        r.comments = "  \n ";
        r.netId = "9";
        r.refreshSeconds = 30;
        r.revision = "";
        r.tickerText = "Hello";
        r.language = "Deutsch";
        r.locationX = 100;
        r.locationY = 40;
        r.linkPage = "https://one.example.org\nmail me: a@b.org";
        return r;
    }

    // The context is kept in the fixture because the window is given a reference to it. The store
    // root ends in a slash, and the collection and channel paths shown are taken relative to it.
    std::unique_ptr<CardlinkerInfoWindow> open(const fs::path& file) {
        context = std::make_unique<InfoContext>(
            InfoContext{test::testReader(), settings, StoreFolders::below(q(rig.dir / "Cardlinkers") + '/'),
                        *rig.viewer, {}, {}, {}});
        context->launchAddress = [this](const QString& a) { launched << a; };
        context->launchMail = [this](const QString& a) { mailed << a; };
        return std::make_unique<CardlinkerInfoWindow>(q(file), *context);
    }

    test::ViewerRig rig;
    // Sits below Collections, so the window shows the collection path "Sport\Clubs".
    fs::path collection = rig.dir / "Cardlinkers" / "Collections" / "Sport" / "Clubs";
    Settings settings;
    std::unique_ptr<InfoContext> context;
    QStringList launched, mailed;
};

TEST_F(InfoWindowTest, PagesShowTheRecordOfEachKind) {
    const struct {
        const char* kind;
        const char* siteLabel;
        const char* kindLabel;
        const char* kindHint;
        const char* emailHint;
    } kinds[] = {
        {"0", "Site:", "www", "Type of Cardlinker - www",
         "The site e-mail address. Click to generate an e-mail"},
        {"1", "Contact:", "E-mail", "Type of Cardlinker - e-mail",
         "The e-mail address. Click to generate an e-mail"},
        {"2", "Album Name:", "MP3", "Type of Cardlinker - MP3",
         "The e-mail address. Click to generate an e-mail"},
    };
    for (const auto& k : kinds) {
        const fs::path file = collection / (std::string("kind") + k.kind + ".gif");
        // Saved at 400x40, which the Width and Height rows must report in pixels.
        test::saveCardlinker(file, record(k.kind), {}, 400, 40);
        auto window = open(file);
        const InfoTexts& t = window->texts();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Get Info"));
        EXPECT_EQ(t.siteLabel, QString::fromUtf8(k.siteLabel));
        EXPECT_EQ(t.kindLabel, QString::fromUtf8(k.kindLabel));
        EXPECT_EQ(t.kindHint, QString::fromUtf8(k.kindHint));
        EXPECT_EQ(window->emailLink()->statusTip(), QString::fromUtf8(k.emailHint));
        EXPECT_EQ(t.siteName, QStringLiteral("Club Сайт"));
        EXPECT_EQ(window->siteAddressLink()->text(), QStringLiteral("https://club.example.org/"));
        // Whitespace-only comments read as undefined, so the comments button is hidden while the
        // description button shows.
        EXPECT_EQ(t.comments, QStringLiteral("Information not defined..."));
        EXPECT_FALSE(t.commentsButton);
        EXPECT_TRUE(t.descriptionButton);

        const auto value = [&](const char* caption) {
            return window->valueOf(QString::fromUtf8(caption))->text();
        };
        EXPECT_EQ(value("File Name:"), QString::fromStdString(file.filename().string()));
        // The expected size is whole kilobytes rounded down from the real file, grouped by the
        // default locale.
        EXPECT_EQ(value("File Size:"),
                  QLocale().toString(static_cast<qint64>(fs::file_size(file) / 1024)) + "KB");
        EXPECT_EQ(value("Width:"), QStringLiteral("400 pixels"));
        EXPECT_EQ(value("Height:"), QStringLiteral("40 pixels"));
        EXPECT_EQ(value("Creation Date:"), QStringLiteral("01.02.2026 10:11:12"));
        EXPECT_EQ(value("Auto Refresh:"), QStringLiteral("30 seconds"));
        // netId "9" is shown as "Public". The next test shows that another id, "1234", is shown as
        // itself.
        EXPECT_EQ(value("Cardlinker ID:"), QStringLiteral("Public"));
        EXPECT_EQ(value("Revision:"), QStringLiteral("1.00"));
        EXPECT_EQ(value("Language:"), QStringLiteral("Deutsch"));
        EXPECT_EQ(value("Country:"), QStringLiteral("Information not defined..."));
        EXPECT_EQ(value("Password info:"),
                  QStringLiteral("This Cardlinker does not contain password information"));
        // The folders below Collections are joined with backslashes.
        EXPECT_EQ(value("Collection Path:"), QStringLiteral("Sport\\Clubs"));
        EXPECT_EQ(window->valueOf(QStringLiteral("Collection Path:"))->statusTip(),
                  QStringLiteral("The path to this collection"));
        // The Channel row exists but stays hidden for a file under Collections.
        EXPECT_FALSE(window->valueOf(QStringLiteral("Channel:"))->isVisibleTo(window.get()));
        // One line break shows as one (a line separator in the document).
        EXPECT_EQ(window->linkPageBox()->toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n')),
                  QStringLiteral("https://one.example.org\nmail me: a@b.org"))
            << window->linkPageBox()->toPlainText().toStdString();
    }
}

TEST_F(InfoWindowTest, FallbacksForZeroRefreshOtherIdsAndAChannel) {
    CardlinkerRecord r;
    // Apart from these two fields the record is default. Saving it under Channels switches the
    // window to the channel path row.
    r.refreshSeconds = 0;
    r.netId = "1234";
    const fs::path channel = rig.dir / "Cardlinkers" / "Channels" / "News";
    fs::create_directories(channel);
    test::saveCardlinker(channel / "n.gif", r, {});
    auto window = open(channel / "n.gif");
    // A refresh of 0 shows as "Off" rather than "0 seconds".
    EXPECT_EQ(window->valueOf(QStringLiteral("Auto Refresh:"))->text(), QStringLiteral("Off"));
    EXPECT_EQ(window->valueOf(QStringLiteral("Cardlinker ID:"))->text(), QStringLiteral("1234"));
    EXPECT_EQ(window->valueOf(QStringLiteral("Channel Path:"))->text(), QStringLiteral("News"));
    // valueOf returns null for a caption this window has no row for.
    EXPECT_EQ(window->valueOf(QStringLiteral("Site:")), nullptr);
}

TEST_F(InfoWindowTest, AMissingFileShowsTheFallbacks) {
    // Nothing is saved at this path, so every row falls back to its missing-file text.
    auto window = open(collection / "gone.gif");
    EXPECT_EQ(window->valueOf(QStringLiteral("Creation Date:"))->text(),
              QStringLiteral("The Cardlinker has not been saved yet!"));
    EXPECT_EQ(window->valueOf(QStringLiteral("Last Modified:"))->text(),
              QStringLiteral("The Cardlinker has not been saved yet!"));
    EXPECT_TRUE(window->valueOf(QStringLiteral("File Location:"))
                    ->text()
                    .contains(QStringLiteral("does not exist!")));
    EXPECT_EQ(window->attachmentList()->list()->count(), 0);
}

TEST(InfoTextsTest, LongValuesAreCutToTheWindowWidth) {
    QFont font(QStringLiteral("Liberation Sans"));
    // A fixed pixel size keeps the measured widths the same from run to run.
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    // Empty input gives the undefined text rather than an empty string.
    EXPECT_EQ(CutToFit(QString(), metrics), QStringLiteral("Information not defined..."));
    EXPECT_EQ(CutToFit(QStringLiteral("short"), metrics), QStringLiteral("short"));
    // The inputs are wide Latin, Cyrillic and bar sequences, each far wider than the limit.
    for (const QString& long_ : {QString(10000, QLatin1Char('W')), QString(300, QChar(0x0416)),
                                 QStringLiteral("|x|x|").repeated(200)}) {
        const QString cut = CutToFit(long_, metrics);
        ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
        const QString kept = cut.chopped(3);
        // Together these checks require the longest prefix narrower than 270 pixels. The kept text
        // fits, but one more character reaches 270.
        EXPECT_LT(metrics.horizontalAdvance(kept), 270);
        EXPECT_GE(metrics.horizontalAdvance(long_.left(kept.size() + 1)), 270);
    }
    // Characters outside the basic plane are never cut in half.
    const QString cut = CutToFit(QStringLiteral("\U0001F600\u4F60").repeated(5000), metrics);
    ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
    const QString kept = cut.chopped(3);
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.back().isHighSurrogate());
    EXPECT_LT(metrics.horizontalAdvance(kept), 270);
}

TEST(InfoTextsTest, MapMarkerPositions) {
    // (100, 40) is marked at (75, 30) and blinks. Negative coordinates are unknown and use the
    // fixed point (51, 61). (0, 50) does not blink.
    const MapMarker marked = MapMarkerFor(100, 40);
    EXPECT_TRUE(marked.known);
    EXPECT_TRUE(marked.blinks);
    EXPECT_EQ(marked.at, QPoint(75, 30));
    const MapMarker unknown = MapMarkerFor(-20, -20);
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.at, QPoint(51, 61));
    EXPECT_FALSE(MapMarkerFor(0, 50).blinks);
}

TEST(InfoPicturesTest, TheBannerStripIsCentredOnBlackUnlessItFills) {
    // A 468x60 picture fills the whole 360x46 strip, so its own colour reaches the corner.
    QImage full(468, 60, QImage::Format_RGB32);
    full.fill(QColor(200, 30, 30));
    const QImage strip = BannerStrip(full, false);
    EXPECT_EQ(strip.size(), QSize(360, 46));
    EXPECT_EQ(QColor(strip.pixel(0, 0)).red(), 200);

    // A 400x40 picture does not fill the strip. It is centred on black, and (180, 23) lies inside
    // the picture.
    QImage small(400, 40, QImage::Format_RGB32);
    small.fill(QColor(30, 200, 30));
    const QImage onBlack = BannerStrip(small, false);
    EXPECT_EQ(QColor(onBlack.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(onBlack.pixel(180, 23)).green(), 200);
    // Smart fill takes the colour of the picture's edge pixels when they agree.
    const QImage smart = BannerStrip(small, true);
    EXPECT_EQ(QColor(smart.pixel(0, 0)).green(), 200);
}

TEST(LinkTextTest, AddressesBecomeLinksAndTextStaysEscaped) {
    // Trailing ',' and '.' stay outside the links. The www address keeps its bare href, while the
    // mail address gains mailto:. The angle brackets are escaped, not turned into markup.
    const QString html = LinkedHtml(QStringLiteral("see www.a.org, or <b>mail</b> x@y.org."));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"www.a.org\">www.a.org</a>,")));
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"mailto:x@y.org\">x@y.org</a>.")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;mail&lt;/b&gt;")));
    // CRLF and LF both become <br>, and line breaks at the end are dropped.
    EXPECT_TRUE(LinkedHtml(QStringLiteral("a\r\nb\n\r\n")).endsWith(QStringLiteral("a<br>b</span>")));
    const LinkTarget mail = TargetOfLink(QStringLiteral("mailto:x@y.org"));
    // TargetOfLink flags a mailto link as mail and strips the scheme from the address.
    EXPECT_TRUE(mail.mail);
    EXPECT_EQ(mail.address, QStringLiteral("x@y.org"));
}

TEST_F(InfoWindowTest, LinksLaunchAndAnInvalidMailAddressIsExplained) {
    CardlinkerRecord r = record("0");
    // An address that is not a valid e-mail makes the e-mail link show a dialog instead of
    // launching mail.
    r.emailAddress = "not an address";
    test::saveCardlinker(collection / "c.gif", r, {});
    auto window = open(collection / "c.gif");
    window->show();
    QTest::mouseClick(window->siteAddressLink(), Qt::LeftButton);
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://club.example.org/")});
    QTest::mouseClick(window->emailLink(), Qt::LeftButton);
    EXPECT_TRUE(mailed.isEmpty());
    EXPECT_EQ(rig.dialogs.texts,
              QStringList{QStringLiteral(
                  "This Cardlinker does not contain a valid e-mail address! Please define one in "
                  "the editor!")});
    // The creator's address only counts while the cardlinker has an e-mail address of its own.
    window->pages()->setCurrentIndex(CardlinkerInfoWindow::Additional);
    QTest::mouseClick(window->creatorLink(), Qt::LeftButton);
    EXPECT_EQ(mailed, QStringList{QStringLiteral("maker@example.org")});

    r.emailAddress.clear();
    test::saveCardlinker(collection / "d.gif", r, {});
    auto second = open(collection / "d.gif");
    second->show();
    second->pages()->setCurrentIndex(CardlinkerInfoWindow::Additional);
    // With the e-mail address cleared, the creator click mails nothing and adds a second dialog.
    QTest::mouseClick(second->creatorLink(), Qt::LeftButton);
    EXPECT_EQ(mailed.size(), 1);
    EXPECT_EQ(rig.dialogs.texts.size(), 2);
}

TEST_F(InfoWindowTest, TheStatusBarShowsTheHintOfTheControlUnderTheMouse) {
    test::saveCardlinker(collection / "h.gif", record("2"), {});
    auto window = open(collection / "h.gif");
    window->show();
    // Waiting for exposure makes the later mouse moves land on mapped widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const struct {
        QWidget* widget;
        const char* hint;
    } cases[] = {{window->okButton(), "Click OK to exit"},
                 {window->siteAddressLink(), "The site www address. Click to launch in web browser"},
                 {window->emailLink(), "The e-mail address. Click to generate an e-mail"}};
    for (const auto& c : cases) {
        QTest::mouseMove(c.widget);
        // The status bar may update after the move event, so the check polls for up to 2 seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window->statusBar()->currentMessage() == QString::fromUtf8(c.hint); }, 2000))
            << c.hint << " / " << window->statusBar()->currentMessage().toStdString();
    }
}

TEST_F(InfoWindowTest, TheDescriptionOpensInALargerWindow) {
    test::saveCardlinker(collection / "d.gif", record("0"), {});
    auto window = open(collection / "d.gif");
    window->show();
    ASSERT_TRUE(window->descriptionButton()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->commentsButton()->isVisibleTo(window.get()));
    bool seen = false;
    // The large dialog runs modally inside mouseClick, which would block the test. A timer
    // inspects it and closes it with Escape, and seen proves the timer actually ran.
    QTimer::singleShot(100, [&] {
        auto* large = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(large, nullptr);
        const auto* box = large->findChild<QTextBrowser*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("A club |x|x| with |z|z| bars"));
        seen = true;
        QTest::keyClick(large, Qt::Key_Escape);
    });
    QTest::mouseClick(window->descriptionButton(), Qt::LeftButton);
    EXPECT_TRUE(seen);
}

TEST_F(InfoWindowTest, TheMapMarksTheLocationAndBlinks) {
    test::saveCardlinker(collection / "m.gif", record("0"), {});
    auto window = open(collection / "m.gif");
    window->show();
    // The marker blinks only while the Geographic page is current.
    EXPECT_FALSE(window->blinking());
    window->pages()->setCurrentIndex(CardlinkerInfoWindow::Geographic);
    EXPECT_TRUE(window->blinking());
    const bool before = window->markerFirstLook();
    // markerFirstLook flips on each blink, so a change within 5 seconds proves the timer runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->markerFirstLook() != before; }, 5000));
    const QImage shown = window->map()->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(363, 152));
    // With the map at its own 363x152 size, the pixel 4 to the right of and below the (75, 30)
    // marker point differs from the plain world map, so the marker is drawn there.
    EXPECT_NE(shown.pixel(75 + 4, 30 + 4), WorldMap().pixel(75 + 4, 30 + 4));
}

} // namespace
} // namespace cl
