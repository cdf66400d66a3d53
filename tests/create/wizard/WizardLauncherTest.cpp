/*
 * Drives a real editor window whose create and edit-graphics hooks open a CreateWizard through
 * OpenCreateWizard. SetUp opens one saved cardlinker before each test. inWizard queues the user's
 * wizard steps before the click that opens the wizard, so they run while it shows, and the checks
 * after the click see what the wizard left in the document.
 */
#include "editor/EditorFixture.h"
#include "editor/FakeFields.h"

#include "core/Settings.h"
#include "create/wizard/CreateWizard.h"
#include "create/wizard/WizardLauncher.h"
#include "editor/EditorWindow.h"
#include "editor/SelectorTab.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace cl::test {

// The editor window with the wizard behind "Create New..." and "Edit Graphics", as the program wires it.
class WizardLauncherTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        folder = collection(QStringLiteral("Sites"));
        existing = addCardlinker(folder, QStringLiteral("one.gif"));
        // The window takes ownership of the fields; the raw pointer lets tests still type into
        // them after the move.
        auto owned = std::make_unique<FakeFields>();
        fields = owned.get();
        window = std::make_unique<TmainForm>(EditorWindowSetup{setup(), std::move(owned), passwords, existing});
        // Only settings, dialogs and the colour picker are given; the picker answers every colour
        // request with pure blue, which the edit-graphics test relies on.
        wizard = std::make_unique<CreateWizard>(
            CreateWizardSetup{settings,
                              dialogs,
                              {},
                              {},
                              {},
                              {},
                              [](const QColor&) -> std::optional<QColor> { return QColor(0, 0, 255); },
                              {},
                              {}},
            window.get());
        window->hooks.createWithWizard = [this] {
            OpenCreateWizard(*window, *wizard, dialogs, WizardStart{WizardMode::New, {}, {}, {}});
        };
        window->hooks.editGraphics = [this] {
            OpenCreateWizard(*window, *wizard, dialogs, WizardStart{WizardMode::EditExisting, {}, {}, {}});
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Loading may finish after show returns, and every test compares against this cardlinker's
        // path or picture size, so SetUp waits up to ten seconds for it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->document().currentPath() == existing; }, 10000));
    }

    // What the user does in the wizard once it shows.
    void inWizard(std::function<void(CreateWizard&)> steps) {
        // A zero-delay timer runs the steps from the event loop, which keeps turning inside the
        // wizard while the opening click has not returned; the steps first wait for the wizard to
        // be exposed.
        QTimer::singleShot(0, wizard.get(), [this, steps] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
            steps(*wizard);
        });
    }

    QRgb shownPixel(int x, int y) const { return window->picture()->pixmap().toImage().pixel(x, y); }

    Settings settings;
    FakeFields* fields = nullptr;
    QString folder, existing;
    std::unique_ptr<TmainForm> window;
    std::unique_ptr<CreateWizard> wizard;
};

TEST_F(WizardLauncherTest, CreateNewComposesABannerThatBecomesANewCardlinker) {
    inWizard([](CreateWizard& w) {
        QTest::mouseClick(w.titleUse(), Qt::LeftButton);
        QTest::mouseClick(w.button(QStringLiteral("OK")), Qt::LeftButton);
    });
    // The click returns only after the wizard closes, so the expectations below already see the
    // new cardlinker built from the banner, with no path yet and only Save As offered.
    QTest::mouseClick(window->selector().createNewButton(), Qt::LeftButton);
    EXPECT_TRUE(window->document().isNew());
    EXPECT_TRUE(window->document().currentPath().isEmpty());
    const QImage shown = window->picture()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(468, 60));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0)); // the default background colour
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_TRUE(window->saveAsButton()->isEnabled());
    EXPECT_EQ(window->document().document()->record.language, "English -- EN");
}

TEST_F(WizardLauncherTest, CancelKeepsTheOpenCardlinker) {
    inWizard([](CreateWizard& w) { QTest::mouseClick(w.button(QStringLiteral("Cancel")), Qt::LeftButton); });
    QTest::mouseClick(window->selector().createNewButton(), Qt::LeftButton);
    EXPECT_EQ(window->document().currentPath(), existing);
    EXPECT_FALSE(window->document().isNew());
}

TEST_F(WizardLauncherTest, EditGraphicsGivesTheOpenCardlinkerANewPicture) {
    const QSize size = window->picture()->pixmap().size();
    ASSERT_TRUE(window->action(EditorCommand::EditGraphics)->isEnabled());
    inWizard([size](CreateWizard& w) {
        EXPECT_EQ(w.composer().layout().size, size); // the cardlinker's picture at its own size
        EXPECT_FALSE(w.composer().text(TextRole::Title).used);
        // The fill-colour button has no caption and is found by its hint; clicking it asks the
        // picker, which returns blue.
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->statusTip() == QStringLiteral("Choose the color that fills a deleted selection"))
                QTest::mouseClick(b, Qt::LeftButton);
        // Ctrl+A selects the whole banner and Delete fills it with blue, which pixel (1,1) of the
        // window's picture shows afterwards.
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_Delete);
        QTest::mouseClick(w.button(QStringLiteral("OK")), Qt::LeftButton);
    });
    QPushButton* editGraphics = nullptr;
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Edit Graphics")) editGraphics = b;
    ASSERT_NE(editGraphics, nullptr);
    QTest::mouseClick(editGraphics, Qt::LeftButton);
    EXPECT_EQ(window->document().currentPath(), existing);
    EXPECT_EQ(window->picture()->pixmap().size(), size);
    EXPECT_EQ(shownPixel(1, 1), qRgb(0, 0, 255));
    // changed() is read only after CheckForChanges has compared the document, so the new picture
    // counts as a change to the same file.
    window->document().CheckForChanges();
    EXPECT_TRUE(window->document().changed());
}

TEST_F(WizardLauncherTest, ACaptureKeepsTheFieldsItFilledAndTakesTheBanner) {
    // The capture has started a new cardlinker and filled in what the page said.
    const std::string blank = window->document().document()->picture.serialize();
    // The open cardlinker's blank picture is serialized and reopened as a new cardlinker in
    // folder, as a capture does, and the site fields are filled after that.
    ASSERT_TRUE(window->NewFromPictureData(blank, folder));
    fields->siteName->setText(QStringLiteral("Café |x|x| ]"));
    fields->siteAddress->setText(QStringLiteral("http://127.0.0.1/page"));
    inWizard([](CreateWizard& w) {
        EXPECT_EQ(w.composer().text(TextRole::Title).text, QStringLiteral("Café |x|x| ]"));
        QTest::mouseClick(w.button(QStringLiteral("OK")), Qt::LeftButton);
    });
    // CaptureFromBrowser passes the site name and address; the wizard shows the name as title
    // text, and OK installs the 468 by 60 banner without touching the fields.
    ASSERT_TRUE(OpenCreateWizard(*window, *wizard, dialogs,
                                 WizardStart{WizardMode::CaptureFromBrowser, QStringLiteral("Café |x|x| ]"),
                                             QStringLiteral("http://127.0.0.1/page"), {}}));
    EXPECT_TRUE(dialogs.asked.empty()); // no second question about changes
    EXPECT_TRUE(window->document().isNew());
    EXPECT_EQ(fields->siteName->text(), QStringLiteral("Café |x|x| ]"));
    EXPECT_EQ(fields->siteAddress->text(), QStringLiteral("http://127.0.0.1/page"));
    EXPECT_EQ(window->picture()->pixmap().size(), QSize(468, 60));
}

} // namespace cl::test
