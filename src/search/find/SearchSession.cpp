/*
 * Runs one search session. It owns a SearchWindow that edits settings_ in place. When Find is
 * pressed, find() runs RunSearch to completion inside the slot, under a progress window. Each hit
 * either opens a modal ResultDialog, whose choice decides whether the run goes on, or is collected
 * for one ResultsWindow. After the run the window reopens for a new search; otherwise end() saves
 * the settings, resumes auto-surf and schedules the session's deletion.
 */
#include "SearchSession.h"

#include "ResultsWindow.h"
#include "SearchWindow.h"

#include "core/dialogs/Placement.h"
#include "core/dialogs/ProgressWindow.h"
#include "core/state/AppState.h"

#include <QApplication>

namespace cl {

SearchSession::SearchSession(SearchSetup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), settings_(SearchSettings::load(iniFile())) {
    window_ = new SearchWindow(settings_, setup_.dialogs);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    connect(window_, &SearchWindow::findRequested, this, &SearchSession::find);
    // Close calls reject(), which emits finished, so closing the window always reaches end().
    connect(window_, &QDialog::finished, this, &SearchSession::end);
}

SearchSession::~SearchSession() {
    if (window_) window_->close();
}

void SearchSession::show() {
    // Auto-surf is paused while the session lives and resumed only in end().
    appState().callPauseAutoSurf();
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->presentAgain();
}

void SearchSession::find() {
    const QString text = window_->textBox()->text();
    if (text.isEmpty()) {
        setup_.dialogs.inform(kNothingToFind);
        return;
    }
    // The settings are written before the run starts, so the text and choices are already stored
    // in Search.ini.
    settings_.save(iniFile());
    window_->hide();
    running_ = true;
    // The choice is reset before the run. A run in show-all mode, or one with no hits, therefore
    // ends the session unless a dialog picks New Search.
    lastChoice_ = HitChoice::FindNext;

    TshowProgressForm progress;
    progress.setLines(QStringLiteral("Searching for:"), QuotedSearchText(text));
    progress.setProgress(0);
    progress.show();
    // The abort flag is cleared before the run so an earlier request cannot stop it. It is cleared
    // again afterwards.
    appState().flags.abortRequest = false;
    QApplication::setOverrideCursor(Qt::BusyCursor);

    std::vector<SearchHit> collected;
    SearchHooks hooks;
    hooks.progress = [&progress](int percent) { progress.setProgress(percent); };
    hooks.stopRequested = [] {
        // Processing events here lets the progress window's cancel set abortRequest while the run
        // is busy. Shutdown stops the run as well.
        QCoreApplication::processEvents();
        return appState().flags.abortRequest || appState().flags.shuttingDown;
    };
    hooks.hit = [&](const SearchHit& hit) {
        // With one dialog per hit, the user's choice decides whether the run continues. In
        // show-all mode every hit is stored and the run continues.
        if (!settings_.showAllResults) return showResult(hit);
        collected.push_back(hit);
        return AfterHit::Continue;
    };
    // The run is synchronous, so progress and collected, captured by reference, stay alive until
    // it returns.
    const SearchOutcome outcome = RunSearch(settings_, text, setup_.scope, setup_.reader, hooks);

    QApplication::restoreOverrideCursor();
    progress.close();
    appState().flags.abortRequest = false;
    running_ = false;
    setup_.dialogs.inform(SearchEndMessage(outcome));
    emit runFinished(outcome.hits);
    if (settings_.showAllResults && !collected.empty()) showAllResults(text, std::move(collected));
    // window_ can be null if the window has already been deleted. Only New Search brings the
    // window back; any other outcome ends the session.
    if (window_ && lastChoice_ == HitChoice::NewSearch) {
        window_->show();
        window_->presentAgain();
    } else {
        end();
    }
}

// A hidden window closes without "finished"; so the end is one place for both ways.
void SearchSession::end() {
    // end() can be reached twice, from find() and from the finished signal raised by the close
    // below. The second call does nothing.
    if (ended_) return;
    ended_ = true;
    settings_.save(iniFile());
    appState().callResumeAutoSurf();
    if (window_) window_->close();
    deleteLater();
}

AfterHit SearchSession::showResult(const SearchHit& hit) {
    ResultDialog dialog(hit);
    // result_ points at the dialog on the stack only while exec() runs; outside that,
    // resultDialog() returns null.
    result_ = &dialog;
    dialog.openCollection = [this](const SearchHit& h) {
        if (setup_.actions.openCollection) setup_.actions.openCollection(h.folder, h.fileName);
        if (setup_.actions.enablePreviews) setup_.actions.enablePreviews(false);
    };
    dialog.openInformation = [this](const SearchHit& h) {
        if (setup_.actions.showInformation) setup_.actions.showInformation(h.path());
    };
    dialog.adjustSize();
    placeDialog(dialog, 50, 60);
    dialog.exec();
    result_ = nullptr;
    // This re-enables the previews that openCollection turned off, whatever the dialog's outcome.
    if (setup_.actions.enablePreviews) setup_.actions.enablePreviews(true);
    lastChoice_ = dialog.choice();
    switch (lastChoice_) {
    case HitChoice::FindNext:
        return AfterHit::Continue;
    case HitChoice::ViewInBrowser:
        if (setup_.actions.showInBrowser) setup_.actions.showInBrowser(hit.path());
        return AfterHit::Stop;
    case HitChoice::NewSearch:
    case HitChoice::Done:
        return AfterHit::Stop;
    }
    return AfterHit::Stop;
}

void SearchSession::showAllResults(const QString& text, std::vector<SearchHit> hits) {
    auto* results = new ResultsWindow(text, std::move(hits));
    results->setAttribute(Qt::WA_DeleteOnClose);
    // Each callback captures a copy of the action rather than this. The session deletes itself
    // after the run, while this window may stay open.
    results->viewInBrowser = [show = setup_.actions.showInBrowser](const SearchHit& h) {
        if (show) show(h.path());
    };
    results->openCollection = [open = setup_.actions.openCollection](const SearchHit& h) {
        if (open) open(h.folder, h.fileName);
    };
    results->openInformation = [info = setup_.actions.showInformation](const SearchHit& h) {
        if (info) info(h.path());
    };
    results_ = results;
    placeDialog(*results, 50, 60);
    results->show();
}

} // namespace cl
