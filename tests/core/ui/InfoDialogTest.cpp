/*
 * Tests where message dialogs are placed and how they behave. PlaceNearBrowser and dialogPosition
 * compute a position from the browser and editor rectangles, the screen and a task bar top.
 * ShowInfoDialog and ShowInfoDialog4 run modal dialogs and return the caption of the pressed
 * button. whenModalShows hands the test the shown dialog so it can check the layout and click a
 * button. appState() is shared across tests and holds the browser window, the busy flag, callbacks
 * and the hint offer, so it is reset before and after each test.
 */
#include "UiTestSupport.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/state/AppState.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

class InfoDialogTest : public ::testing::Test {
protected:
    void SetUp() override { appState().reset(); }
    void TearDown() override {
        // The browser is deleted before the reset, which clears appState's pointer to it; it may
        // be null when a test shows no browser.
        delete browser;
        appState().reset();
    }
    QWidget* browser = nullptr;

    void showBrowserAt(QPoint at) {
        browser = new QWidget;
        browser->setGeometry(QRect(at, QSize(602, 292)));
        browser->show();
        // Registering the window lets dialogs centre themselves over it.
        appState().browserWindow = browser;
    }
};

} // namespace

TEST(Placement, PlacesNearTheBrowserAndKeepsOnScreen) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect browser;
        QRect window;
        int offset;
        int top;
    };
    // Centring gives (602-416)/2 = 93. At -200 the left edge would be -107, so it moves to 10
    // (offset 210). At 800 the right edge would be 1309, so it moves to 1014 (offset -202, 10
    // inside the screen). A top of 700 would end at 878, below 728, so it rises to 728-188.
    const Case cases[] = {
        {{0, 0, 602, 292}, {0, 100, 416, 178}, 93, 100},      // centred over the browser window
        {{-200, 0, 602, 292}, {0, 100, 416, 178}, 210, 100},  // left edge off screen: left 10
        {{800, 0, 602, 292}, {0, 100, 416, 178}, -202, 100},  // would leave on the right
        {{0, 0, 602, 292}, {0, 700, 416, 178}, 93, 728 - 188}, // lifted above the task bar at 728
        {{0, 0, 602, 292}, {0, -50, 416, 178}, 93, 5},        // a top above 2 goes to 5
    };
    for (const auto& c : cases) {
        QRect window = c.window;
        // The result is the x offset from the browser's left edge, while the window's top is
        // adjusted in place.
        EXPECT_EQ(PlaceNearBrowser(c.browser, window, screen, 728), c.offset);
        EXPECT_EQ(window.top(), c.top);
    }
    MainWindowPlaces browserOnly{QRect(0, 0, 602, 292), std::nullopt, 0};
    EXPECT_EQ(dialogPosition(browserOnly, {416, 178}, 100, 160, screen, 728), QPoint(93, 100));
    MainWindowPlaces offLeft{QRect(-200, 0, 602, 292), std::nullopt, 0};
    EXPECT_EQ(dialogPosition(offLeft, {416, 178}, 100, 160, screen, 728).x(), 10);
    MainWindowPlaces editorWins{QRect(0, 0, 602, 292), QRect(0, 20, 602, 292), -53};
    EXPECT_EQ(dialogPosition(editorWins, {416, 178}, 100, 160, screen, 728), QPoint(93, 20 - 53 + 160));
    // With the browser alone the result is (93, 100). With an editor window the y is its top plus
    // the third value plus 160: 20-53+160. With no windows the dialog is centred on the screen:
    // (1024-416)/2 = 304 and (768-178)/2 = 295.
    EXPECT_EQ(dialogPosition({}, {416, 178}, 100, 160, screen, 728), QPoint(304, 295));
}

// A single caption hides button1 and places button2 as the default at the lower right. The hint
// box stays hidden unless offered, and dialogBusy is set only while the dialog is open.
TEST_F(InfoDialogTest, SingleButtonSitsAloneAndAnswers) {
    showBrowserAt({0, 0});
    QString geometry;
    whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<TinfoDialogForm*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->size(), QSize(416, 178));
        EXPECT_EQ(d->pos().x(), 93);
        EXPECT_FALSE(d->button1()->isVisible());
        EXPECT_EQ(d->button2()->geometry(), QRect(329, 141, 75, 25));
        EXPECT_TRUE(d->button2()->isDefault());
        EXPECT_EQ(d->label()->geometry(), QRect(101, 47, 221, 114));
        EXPECT_FALSE(d->dontShowAgain()->isVisible());
        EXPECT_TRUE(appState().flags.dialogBusy);
        d->button2()->click();
    });
    EXPECT_EQ(ShowInfoDialog("First sentence.\n\r\n\rSecond.", "OK"), "OK");
    EXPECT_FALSE(appState().flags.dialogBusy);
}

// Autosurf is paused once before the question and resumed once after it. Closing without a button
// returns an empty answer and stores it as the last answer.
TEST_F(InfoDialogTest, QuestionsAnswerWithThePressedCaptionOrNothing) {
    int pauses = 0, resumes = 0;
    appState().pauseAutoSurf = [&] { ++pauses; };
    appState().resumeAutoSurf = [&] { ++resumes; };
    whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<TinfoDialogForm*>(w);
        EXPECT_TRUE(d->button1()->isDefault());
        EXPECT_EQ(d->button1()->geometry(), QRect(136, 132, 75, 25));
        EXPECT_EQ(d->button2()->geometry(), QRect(214, 132, 75, 25));
        // The \r characters in the text passed below are removed, leaving a plain blank line.
        EXPECT_EQ(d->label()->text(), "Sure?\n\nReally?");
        d->button2()->click();
    });
    EXPECT_EQ(ShowInfoDialog("Sure?\n\r\n\rReally?", "Yes", "No"), "No");
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);

    whenModalShows([](QWidget* w) { w->close(); });
    EXPECT_EQ(ShowInfoDialog("Closed without a button", "Yes", "No"), "");
    EXPECT_EQ(appState().lastDialogAnswer, "");
}

TEST_F(InfoDialogTest, ALongTextMakesTheDialogTallerAndStaysAboveTheButtons) {
    const QString dial = QStringLiteral(
        "You are not connected to the Internet. The site you want to launch needs a connection: "
        "http://www.a-rather-long-site-address.example/with/a/path/that/goes/on/and/on\n\n"
        "Would you like to connect?");
    // Every run of nine x's becomes eight x's and a space, giving words the label can wrap over
    // 10000 characters.
    const QString huge = QString(10000, QChar(u'x')).replace(QStringLiteral("xxxxxxxxx"), QStringLiteral("xxxxxxxx "));
    const struct {
        QString text;
        QString first;
        bool grows;
    } cases[] = {{QStringLiteral("Short."), QStringLiteral("Yes"), false},
                 {dial, QStringLiteral("Yes"), true},
                 {dial, QString(), false}, // a single button stands beside the text, leaving it more room
                 {huge, QString(), true},
                 {huge, QStringLiteral("Yes"), true}};
    for (const auto& c : cases) {
        TinfoDialogForm d(c.text, c.first, QStringLiteral("No"), QStringLiteral("Center"), true);
        QLabel* label = d.label();
        QPushButton* lowest = d.button2();
        // The text ends at the label's bottom when its wrapped height is larger than the label,
        // since the rest is cut off.
        const int textBottom = label->y() + std::min(label->heightForWidth(label->width()), label->height());
        EXPECT_EQ(d.height() > 178, c.grows) << c.text.left(20).toStdString();
        // Growth stops at 480 pixels above the base height of 178, however long the text.
        EXPECT_LE(d.height(), 178 + 480);
        if (!c.first.isEmpty()) EXPECT_LE(textBottom, lowest->y()) << c.text.left(20).toStdString();
        EXPECT_LE(lowest->geometry().bottom(), d.height()) << c.text.left(20).toStdString();
        EXPECT_LE(d.dontShowAgain()->geometry().bottom(), d.height());
    }
}

TEST_F(InfoDialogTest, OnlyOneMessageDialogAtATime) {
    QString inner = "untouched";
    whenModalShows([&](QWidget* w) {
        // A second dialog requested while the first is open returns an empty answer instead of an
        // answer from a button.
        inner = ShowInfoDialog("second", "OK");
        qobject_cast<TinfoDialogForm*>(w)->button2()->click();
    });
    EXPECT_EQ(ShowInfoDialog("first", "OK"), "OK");
    EXPECT_EQ(inner, "");
}

TEST_F(InfoDialogTest, DontShowAgainWritesTheKeyOnlyWhenTickedAtClose) {
    QStringList suppressed;
    appState().suppressHint = [&](const QString& key) { suppressed << key; };
    struct Case {
        bool tickFirst;
        bool tickAtClose;
        QStringList expected;
    };
    // The key is passed on only when the box is ticked at the moment the dialog closes; ticking
    // and then unticking passes nothing.
    const Case cases[] = {{true, false, {}}, {true, true, {"howToCapture"}}, {false, false, {}}};
    for (const auto& c : cases) {
        suppressed.clear();
        OfferHintSuppression("howToCapture");
        whenModalShows([&](QWidget* w) {
            auto* d = qobject_cast<TinfoDialogForm*>(w);
            EXPECT_TRUE(d->dontShowAgain()->isVisible());
            d->dontShowAgain()->setChecked(c.tickFirst);
            d->dontShowAgain()->setChecked(c.tickAtClose);
            d->button2()->click();
        });
        ShowInfoDialog("How to capture", "OK");
        EXPECT_EQ(suppressed, c.expected);
        // Each offer covers one dialog, so the loop makes a new offer before every call.
        EXPECT_FALSE(appState().hintOffer.has_value()); // the offer is used up
    }
}

TEST_F(InfoDialogTest, FourButtonQuestion) {
    whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<TinfoDialog3buttonsForm*>(w);
        // Any other dialog is closed after the failure so the modal call returns instead of
        // waiting.
        if (!d) {
            ADD_FAILURE() << "not the four-button dialog: " << w->metaObject()->className();
            w->close();
            return;
        }
        // Four buttons of width 75 in one row at y 132, with the first as default; the answer is
        // the caption of the clicked one.
        const int xs[] = {63, 141, 218, 296};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d->buttons()[i]->geometry(), QRect(xs[i], 132, 75, 25));
        EXPECT_TRUE(d->buttons()[0]->isDefault());
        d->buttons()[1]->click();
    });
    EXPECT_EQ(ShowInfoDialog4("Replace?", {"Yes", "Yes To All", "No", "No To All"}), "Yes To All");
}
