/*
 * Checks deleting cardlinkers from a Trash collection that starts with a.gif to d.gif. Each test
 * opens a window, selects names and plans the dialog answers. It then calls the store and compares
 * the questions asked, the files left on disk, the window's names and row indexes, and what the
 * listener recorded. The cases show that questions run from the last selected name back to the
 * first, with two buttons when one name is selected and four when there are several.
 */
#include "StoreFixture.h"

#include "collections/store/StoreMessages.h"

using namespace cl;
using namespace cl::test;

namespace {

// SetUp leaves every test with four files, so a case's remaining list is always a subset of a, b,
// c and d in name order.
class DeleteTest : public StoreTest {
protected:
    // Tests append file names straight to this path, so it ends with a separator.
    QString folder;

    void SetUp() override {
        StoreTest::SetUp();
        folder = collection("Trash");
        for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"})
            addCardlinker(folder, name);
    }
};

struct DeleteCase {
    QStringList selected;
    QStringList answers;
    // The per-question button count for this case; the test compares it to the size of each
    // question's button list.
    QStringList asked; // in the order asked: the last selected first
    int buttons;
    // The names left afterwards, in the sorted order that both filesIn and the window use.
    QStringList remaining;
};

// Lets gtest show a failing case as its selection and answers instead of raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.selected.join(",").toStdString() << " answered " << c.answers.join(",").toStdString();
}

class DeleteQuestionTest : public DeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteQuestionTest, DeletesTheSelectedItemsByTheAnswers) {
    const DeleteCase& c = GetParam();
    PreviewItems& window = openWindow(folder);
    select(window, c.selected);
    // Answers are used in the order the questions come. An empty answer stands for a dialog closed
    // without a button.
    dialogs.plan(c.answers);

    store.Delete(window);

    // ASSERT rather than EXPECT, so the loop below never indexes past the expected list.
    ASSERT_EQ(dialogs.asked.size(), static_cast<size_t>(c.asked.size()));
    for (size_t i = 0; i < dialogs.asked.size(); ++i) {
        EXPECT_EQ(dialogs.asked[i].text, message::deleteQuestion(c.asked[static_cast<int>(i)]));
        EXPECT_EQ(dialogs.asked[i].buttons.size(), c.buttons);
    }
    // A case that plans more answers than questions were asked fails here.
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(filesIn(folder), c.remaining);
    EXPECT_EQ(window.names(), c.remaining);
    // Rows are renumbered after a delete: deleting b from a, b, c, d leaves a, c, d at indexes 0,
    // 1, 2.
    for (int i = 0; i < window.count(); ++i)
        EXPECT_EQ(window.at(i).row.index, i);
}

// Trace of the third case: c is asked first and "No" keeps it. b gets "Yes To All", which deletes
// b and then a without asking. That leaves c and d. In the fourth case "No To All" on b keeps both
// b and a unasked.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteQuestionTest,
    ::testing::Values(
        DeleteCase{{"b.gif"}, {"Yes"}, {"b.gif"}, 2, {"a.gif", "c.gif", "d.gif"}},
        DeleteCase{{"b.gif"}, {"No"}, {"b.gif"}, 2, {"a.gif", "b.gif", "c.gif", "d.gif"}},
        DeleteCase{
            {"a.gif", "b.gif", "c.gif"}, {"No", "Yes To All"}, {"c.gif", "b.gif"}, 4, {"c.gif", "d.gif"}},
        DeleteCase{{"a.gif", "b.gif", "c.gif"},
                   {"Yes", "No To All"},
                   {"c.gif", "b.gif"},
                   4,
                   {"a.gif", "b.gif", "d.gif"}},
        // A dialog closed without a button keeps the file.
        DeleteCase{{"a.gif", "d.gif"}, {"", "Yes"}, {"d.gif", "a.gif"}, 4, {"b.gif", "c.gif", "d.gif"}}));

// One file gives the two-button question. The expected text pins the exact line breaks and the
// space before the question mark.
TEST_F(DeleteTest, TheQuestionHasItsExactWordsAndTheFileIsGoneForGood) {
    PreviewItems& window = openWindow(folder);
    select(window, {"c.gif"});
    dialogs.plan({"Yes"});
    store.Delete(window);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "Are you sure you want to delete \n\r\n\rc.gif ?");
    EXPECT_EQ(dialogs.asked[0].buttons, (QStringList{"Yes", "No"}));
    // Permanent: no copy of it is kept anywhere below the program folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
        EXPECT_NE(entry.path().filename(), "c.gif") << entry.path();
    // The listener gets the full path, while the name order it receives holds display names
    // without ".gif".
    EXPECT_EQ(listener.deleted, QStringList{folder + "c.gif"});
    EXPECT_EQ(listener.nameOrders[folder], (QStringList{"a", "b", "d"}));
}

// DeleteCardlinkerFile asks first when its second argument is false and skips the question when it
// is true. This is why only the two questions about a appear, and none about b.
TEST_F(DeleteTest, TheSharedDeleteRemovesThePasswordEntryToo) {
    givePassword(folder + "a.gif", "one");
    givePassword(folder + "b.gif", "two");

    dialogs.plan({"No"});
    // "No" leaves both the file and its password entry in place.
    EXPECT_EQ(store.DeleteCardlinkerFile(folder + "a.gif", false), DeleteOutcome::Declined);
    EXPECT_EQ(passwordOf(folder + "a.gif"), "one");

    dialogs.plan({"Yes"});
    EXPECT_EQ(store.DeleteCardlinkerFile(folder + "a.gif", false), DeleteOutcome::Deleted);
    EXPECT_EQ(store.DeleteCardlinkerFile(folder + "b.gif", true), DeleteOutcome::Deleted);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{message::deleteQuestion("a.gif"), message::deleteQuestion("a.gif")}));
    EXPECT_EQ(filesIn(folder), (QStringList{"c.gif", "d.gif"}));
    EXPECT_EQ(passwordOf(folder + "a.gif"), "");
    EXPECT_EQ(passwordOf(folder + "b.gif"), "");
    // A cardlinker that later takes the same name starts without a password.
    addCardlinker(folder, "a.gif");
    EXPECT_EQ(passwordOf(folder + "a.gif"), "");
}

} // namespace
