#pragma once
// The dialog shown for one hit: what was found where, and what the user does next. "Open
// Collection" and "Open Information Central" leave it open; the other buttons close it with their
// choice.

#include "SearchRun.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace cl {

enum class HitChoice { FindNext, ViewInBrowser, NewSearch, Done };

class ResultDialog : public QDialog {
    Q_OBJECT
public:
    explicit ResultDialog(const SearchHit& hit, QWidget* parent = nullptr);

    std::function<void(const SearchHit&)> openCollection;
    std::function<void(const SearchHit&)> openInformation;

    QPushButton* button(const QString& caption) const;
    QLabel* sectionLabel() const { return section_; }
    QLabel* fileLabel() const { return file_; }
    QLabel* folderLabel() const { return folder_; }
    // Closing without a button counts as "Find Next": the run goes on.
    HitChoice choice() const { return choice_; }

private:
    void choose(HitChoice choice);

    SearchHit hit_;
    QLabel* section_;
    QLabel* file_;
    QLabel* folder_;
    QList<QPushButton*> buttons_;
    HitChoice choice_ = HitChoice::FindNext;
};

// The search text as the windows show it: cut to 200 pixels and in double quotes.
QString QuotedSearchText(const QString& text);

} // namespace cl
