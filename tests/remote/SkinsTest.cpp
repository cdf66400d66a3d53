/*
 * Tests the skin pictures folder: which file names count as skins, how a bare name maps to a file
 * there, and how the chooser window behaves. Each test gets a fresh temporary home with an empty
 * Skins folder. A helper writes solid-colour JPEG pictures, so two skins have different previews
 * and a change of preview can be detected. The chooser tests drive the real widget with simulated
 * keys and clicks, then read back its combo box and preview image.
 */
#include "RemoteFixture.h"

#include "remote/skins/SkinChooser.h"
#include "remote/skins/SkinList.h"

#include <QComboBox>

namespace cl::test {
namespace {

class SkinsTest : public ::testing::Test {
protected:
    TempDir home;
    std::filesystem::path skins = home / "Skins";

    void SetUp() override { std::filesystem::create_directories(skins); }
    void picture(const std::string& name, const QColor& color) {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(color);
        // On failure this ASSERT returns only from the void helper. The test still runs on, but it
        // is marked as failed.
        ASSERT_TRUE(image.save(QString::fromStdString((skins / name).string()), "JPG"));
    }
    // Returns every combo entry in display order, so whole lists can be compared at once.
    QStringList items(const QComboBox* box) const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

TEST_F(SkinsTest, TheListHoldsOneNameForEachPairSortedWithoutRemotePictures) {
    // The files are one plain/remote pair, a remote picture with no partner, an upper-case
    // extension and a text file. The expected list shows that any name ending in -remote is
    // dropped, whatever its case and even without a partner. It also shows that .JPG counts and
    // that the text file is ignored.
    picture("Metal non-slip.jpg", Qt::gray);
    picture("Metal non-slip-remote.jpg", Qt::gray);
    picture("walnut.jpg", Qt::darkYellow);
    picture("Blue-REMOTE.jpg", Qt::blue);
    picture("Amber.JPG", Qt::yellow);
    writeFile(skins / "notes.txt", "not a skin");
    EXPECT_EQ(SkinList(skins), (QStringList{"Amber.JPG", "Metal non-slip.jpg", "walnut.jpg"}));
    // The remote picture's name is the skin name with -remote put before the extension.
    EXPECT_EQ(RemoteSkinName("Metal non-slip.jpg"), "Metal non-slip-remote.jpg");
}

TEST_F(SkinsTest, OnlyBareNamesAreFilesOfTheSkinsFolder) {
    EXPECT_EQ(SkinFile(skins, "Walnut.jpg"), skins / "Walnut.jpg");
    // Empty, parent-relative, absolute and bare ".." names each give an empty path, so callers can
    // test empty() before using the result.
    for (const char* name : {"", "../Walnut.jpg", "/etc/passwd", ".."})
        EXPECT_TRUE(SkinFile(skins, QString::fromLatin1(name)).empty()) << name;
}

TEST_F(SkinsTest, TheChooserOpensOnTheSkinInUseAndSelectHandsOverTheChosenOne) {
    picture("Metal non-slip.jpg", Qt::gray);
    picture("Ocean glass.jpg", Qt::blue);
    TskinForm chooser(skins, QStringLiteral("Metal non-slip.jpg"));
    QString selected;
    chooser.select = [&selected](const QString& skin) { selected = skin; };
    chooser.show();
    EXPECT_EQ(chooser.skins()->currentText(), QStringLiteral("Metal non-slip.jpg"));
    // The gray preview is kept so the next step can show that moving to the blue skin replaces it.
    const QImage metal = chooser.previewPicture();
    ASSERT_FALSE(metal.isNull());

    chooser.skins()->setFocus();
    // Focus is set first so the Down key reaches the combo box and moves to the next name in the
    // sorted list.
    QTest::keyClick(chooser.skins(), Qt::Key_Down);
    EXPECT_EQ(chooser.skins()->currentText(), QStringLiteral("Ocean glass.jpg"));
    EXPECT_NE(chooser.previewPicture(), metal);
    // Select passes the current combo text to the select callback.
    QTest::mouseClick(chooser.selectButton(), Qt::LeftButton);
    EXPECT_EQ(selected, QStringLiteral("Ocean glass.jpg"));
}

TEST_F(SkinsTest, AMissingSkinAsksForOneAndAnUnreadableOneUsesTheBuiltInPicture) {
    picture("Ocean glass.jpg", Qt::blue);
    {
        TskinForm chooser(skins, QStringLiteral("Gone.jpg"));
        chooser.show();
        // A skin name with no file opens on the placeholder entry and shows no preview at all.
        EXPECT_EQ(chooser.skins()->currentText(), QString::fromLatin1(kSelectSkinText));
        EXPECT_TRUE(chooser.previewPicture().isNull());
        QString selected;
        chooser.select = [&selected](const QString& skin) { selected = skin; };
        QTest::mouseClick(chooser.selectButton(), Qt::LeftButton);
        EXPECT_EQ(selected, QString::fromLatin1(kSelectSkinText)); // stored as it stands
    }
    // The file has a skin's name but holds text, so it cannot be read as a picture.
    writeFile(skins / "Broken.jpg", "no picture at all");
    TskinForm chooser(skins, QStringLiteral("Broken.jpg"));
    chooser.show();
    // An unreadable skin switches to the built-in default entry, which does have a picture. It is
    // listed only once and not added twice.
    EXPECT_EQ(chooser.skins()->currentText(), QString::fromLatin1(kDefaultSkinText));
    EXPECT_FALSE(chooser.previewPicture().isNull());
    EXPECT_EQ(items(chooser.skins()).count(QString::fromLatin1(kDefaultSkinText)), 1);
}

TEST_F(SkinsTest, ANewSkinCopiedInWhileTheChooserIsOpenJoinsTheList) {
    picture("Metal non-slip.jpg", Qt::gray);
    TskinForm chooser(skins, QStringLiteral("Metal non-slip.jpg"));
    chooser.show();
    ASSERT_EQ(items(chooser.skins()), QStringList{"Metal non-slip.jpg"});
    picture("Aurora.jpg", Qt::green);
    // The pair adds one name only. qWaitFor then polls for up to 5000 ms, because the folder
    // change reaches the open chooser asynchronously.
    picture("Aurora-remote.jpg", Qt::green);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chooser.skins()->count() == 2; }, 5000));
    EXPECT_EQ(items(chooser.skins()), (QStringList{"Aurora.jpg", "Metal non-slip.jpg"}));
    // The refresh keeps the current choice even though a new name now sorts before it.
    EXPECT_EQ(chooser.skins()->currentText(), QStringLiteral("Metal non-slip.jpg"));
}

} // namespace
} // namespace cl::test
