#pragma once
// One use of the search: the window, "Find" with its checks, the run under the progress window,
// a result dialog per hit (or the list of all hits), the closing message, and the next search.
// It frees itself when the search window closes.

#include "ResultDialog.h"
#include "ResultsWindow.h"
#include "SearchRun.h"
#include "SearchSettings.h"
#include "SearchWindow.h"

#include "collections/store/UserDialogs.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>

namespace cl {

// What a hit leads to in the rest of the program; each may stay empty.
struct SearchActions {
    std::function<void(const QString& path)> showInBrowser;
    // Opens (or finds) the folder's preview window and marks the file in it.
    std::function<void(const QString& folder, const QString& fileName)> openCollection;
    std::function<void(const QString& path)> showInformation;
    // The previews are disabled once a result dialog has opened a collection, and enabled again
    // whenever a result dialog closes.
    std::function<void(bool enabled)> enablePreviews;
};

struct SearchSetup {
    std::filesystem::path settingsFolder; // holds "Search.ini"
    QStringList scope;                    // the folders searched, in order
    SearchFieldReader& reader;
    UserDialogs& dialogs;
    SearchActions actions;
};

class SearchSession : public QObject {
    Q_OBJECT
public:
    explicit SearchSession(SearchSetup setup, QObject* parent = nullptr);
    ~SearchSession() override;

    SearchWindow* window() const { return window_; }
    ResultDialog* resultDialog() const { return result_; }
    ResultsWindow* resultsWindow() const { return results_; }
    const SearchSettings& settings() const { return settings_; }
    bool running() const { return running_; }

    void show();

signals:
    void runFinished(int hits);

private:
    void find();
    void end();
    AfterHit showResult(const SearchHit& hit);
    void showAllResults(const QString& text, std::vector<SearchHit> hits);
    std::filesystem::path iniFile() const { return setup_.settingsFolder / kSearchIniName; }

    SearchSetup setup_;
    SearchSettings settings_;
    QPointer<SearchWindow> window_;
    QPointer<ResultDialog> result_;
    QPointer<ResultsWindow> results_;
    HitChoice lastChoice_ = HitChoice::FindNext;
    bool running_ = false;
    bool ended_ = false;
};

} // namespace cl
