#pragma once
// Preview windows over a temporary program folder with real cardlinkers, the program's own dialogs
// answered by the test, and helpers that drive the column with the mouse.

#include "collections/preview/PreviewWindow.h"
#include "collections/preview/PreviewWindows.h"
#include "document/PasswordStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>

namespace cl {
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "[" << list.join(QStringLiteral(", ")).toStdString() << "]";
}
} // namespace cl

namespace cl::test {

// Runs the action on the next modal window as soon as it is up.
void whenModalShows(std::function<void(QWidget*)> action);
// Presses the button with the caption in the next modal window; its message goes to `text`.
void answerNextModal(const QString& caption, QString* text = nullptr);
// Processes events until the condition holds (or a generous timeout passes).
bool waitUntil(const std::function<bool()>& condition);
// Lets closed windows go.
void deleteClosedWindows();

class PreviewWindowsTest : public ::testing::Test {
protected:
    TempDir home;
    StoreFolders folders = StoreFolders::below(QString::fromStdString((home / "Cardlinkers").string()));
    PasswordStore passwords{testKeys(), home / "Passwords", {toFsPath(folders.collectionsRoot)}};
    RecordFileReader reader{testKeys()};
    Settings settings;
    std::unique_ptr<PreviewWindows> previews;

    void SetUp() override;
    void TearDown() override;

    QString collection(const QString& name);
    // A real cardlinker, by default with a 468 x 60 banner.
    QString addCardlinker(const QString& folder, const QString& name, QSize banner = {468, 60});
    void addCardlinkers(const QString& folder, const QStringList& names);
    PreviewWindow* open(const QString& folder);
    WindowsIni windowsIni() const;

    static QPoint slotCentre(const PreviewWindow& window, int index);
    // Press and release on the viewport, then the click timer.
    static void click(PreviewWindow& window, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void press(PreviewWindow& window, QPoint at);
    static void dragTo(PreviewWindow& window, QPoint at);
    static QImage surface(const PreviewWindow& window);
    static QStringList selectedNames(const PreviewWindow& window);

    // --- real events, delivered by Qt the way the window system's are ---
    // Makes the window the active one, its column holding the keyboard focus.
    static void focus(PreviewWindow& window);
    // A key typed into whichever window has the focus.
    static void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A point of the window's column in the window's own coordinates.
    static QPoint inWindow(const PreviewWindow& window, QPoint onColumn);
    // Right-clicks the thumbnail and clicks through the pop-up menu's entries, submenus included.
    static void chooseFromPopup(PreviewWindow& window, int index, const QStringList& captions);

private:
    static void saveCardlinker(const QString& path, QSize banner);
    QString templateFile_;
};

} // namespace cl::test
