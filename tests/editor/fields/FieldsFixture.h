#pragma once
// The field tabs inside a tab widget as the editor window holds them, with answers and hooks that
// tests script.

#include "collections/store/UserDialogs.h"
#include "core/Settings.h"
#include "editor/fields/FieldTabs.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cl::test {

class RecordedDialogs final : public UserDialogs {
public:
    QString ask(const QString& text, const QStringList& buttons, Alignment) override {
        asked << text;
        return buttons.value(0);
    }
    QStringList asked;
};

class FieldsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FieldTabsServices services{settings,
                                   dialogs,
                                   [this] { return frontPage; },
                                   [this](const QString& caption, QString& list) {
                                       listCaptions << caption;
                                       if (!listAnswer) return false;
                                       list = *listAnswer;
                                       return true;
                                   },
                                   {}};
        fields = std::make_unique<FieldTabs>(services);
        window.addTab(fields->page(FieldPage::AddressInfo), QStringLiteral("Address Info"));
        window.addTab(fields->page(FieldPage::Content), QStringLiteral("Content"));
        window.addTab(new QWidget, QStringLiteral("Password"));
        window.addTab(fields->page(FieldPage::LinkPage), QStringLiteral("Link Page"));
        window.addTab(new QWidget, QStringLiteral("Selector"));
        window.addTab(fields->page(FieldPage::Location), QStringLiteral("Location"));
        window.addTab(fields->page(FieldPage::Classification), QStringLiteral("Classification"));
        window.resize(900, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QObject::connect(fields.get(), &EditorFields::edited, [this] { ++edits; });
    }

    void TearDown() override {
        window.clear(); // the pages die with the window's tabs, not twice
    }

    // Brings a top-level tab to the front the way a user does: a click on its caption.
    void clickTab(QTabWidget& tabs, int index) {
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(index).center());
    }
    void clickTab(QTabWidget* tabs, int index) { clickTab(*tabs, index); }

    // Types any text, letters beyond ASCII included, as key presses carrying the characters.
    static void typeText(QWidget* target, const QString& text) {
        for (const QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    Settings settings;
    RecordedDialogs dialogs;
    std::optional<FrontPage> frontPage;
    std::optional<QString> listAnswer;
    QStringList listCaptions;
    QTabWidget window;
    std::unique_ptr<FieldTabs> fields;
    int edits = 0;
};

} // namespace cl::test
