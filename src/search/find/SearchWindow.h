#pragma once
// The search window: the text, the areas to look in and the options. It only keeps its settings
// in step with its controls; the session decides what "Find" does.

#include "SearchSettings.h"

#include "collections/store/UserDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

namespace cl {

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    SearchWindow(SearchSettings& settings, UserDialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* textBox() const { return text_; }
    QPushButton* findButton() const { return find_; }
    QPushButton* closeButton() const { return close_; }
    QTabWidget* pages() const { return pages_; }
    QCheckBox* areaBox(int area) const { return areas_[area]; }
    QCheckBox* caseBox() const { return case_; }
    QCheckBox* wholeWordsBox() const { return wholeWords_; }
    QCheckBox* showAllBox() const { return showAll_; }

    // Back to the first page with the text box focused.
    void presentAgain();

signals:
    void findRequested();

private:
    QWidget* areasPage();
    QWidget* optionsPage();
    void areaToggled(int area, bool on);

    SearchSettings& settings_;
    UserDialogs& dialogs_;
    QLineEdit* text_;
    QPushButton* find_;
    QPushButton* close_;
    QTabWidget* pages_;
    std::array<QCheckBox*, kSearchAreaCount> areas_{};
    QCheckBox* case_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* showAll_ = nullptr;
};

inline const QString kOneAreaNeeded =
    QStringLiteral("You must have at least one search area selected, rechecking...");
inline const QString kNothingToFind = QStringLiteral("You must enter something to search for");

} // namespace cl
