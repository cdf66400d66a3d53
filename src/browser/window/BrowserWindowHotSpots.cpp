// What the pointer does on the hub's face: hover texts, the hint panel, and the commands of the
// buttons, the banner, the ticker and the indicators.
#include "browser/window/BrowserWindow.h"

#include "browser/window/BrowserFace.h"
#include "browser/window/HoverTexts.h"
#include "browser/window/CardlinkerTextWindow.h"
#include "core/dialogs/HintPanel.h"
#include "core/dialogs/InfoDialog.h"
#include "core/dialogs/Placement.h"
#include "core/sounds/InterfaceSounds.h"
#include "core/state/AppState.h"

#include <QDesktopServices>
#include <QUrl>

namespace cl {

namespace {

// The editor's page behind a button, for its right click.
std::optional<EditorPage> editorPageOf(HotSpot spot) {
    switch (spot) {
    case HotSpot::TickerLine:
        return EditorPage::Ticker;
    case HotSpot::PasswordButton:
        return EditorPage::Passwords;
    case HotSpot::AttachmentsButton:
    case HotSpot::Mp3Button:
        return EditorPage::Attachments;
    case HotSpot::InformationButton:
        return EditorPage::Site;
    case HotSpot::DescriptionButton:
        return EditorPage::Description;
    case HotSpot::CommentsButton:
        return EditorPage::Comments;
    case HotSpot::LinkPageButton:
        return EditorPage::LinkPage;
    case HotSpot::RespondButton:
        return EditorPage::Response;
    default:
        return std::nullopt;
    }
}

const char* kNoResponseAddress = "This Cardlinker does not contain a valid response e-mail address!";
const char* kProceedAnyway = "Would you like to proceed anyway?";
const char* kNoMailAddress = "There is no e-mail address defined in this particular Cardlinker!";
const QString kSentenceBreak = QStringLiteral("\n\r\n\r");

} // namespace

bool TBrowserMainForm::pointerOnButton() const {
    return isVisible() && IsButton(face_->state().hot);
}

// Any spot except None puts its hover text in the info line. The Information button starts the
// hint timer only when a hint panel exists and is hidden, so showHintPanel runs after the timer's
// delay. Every other spot, None included, stops the timer and hides the panel, so leaving the
// button takes the panel away.
void TBrowserMainForm::onHovered(HotSpot spot) {
    if (spot != HotSpot::None) ShowInfoLine(HoverText(spot, face_->state().facts));
    if (spot == HotSpot::InformationButton) {
        if (companions_.hintPanel && !companions_.hintPanel->isVisible()) hintPanelTimer_.start();
        return;
    }
    hintPanelTimer_.stop();
    if (companions_.hintPanel) companions_.hintPanel->hide();
}

void TBrowserMainForm::showHintPanel() {
    auto* panel = qobject_cast<ThintsForm*>(companions_.hintPanel.data());
    // The hot spot is checked again because the pointer may have left the Information button while
    // the timer ran. A companion that is not a ThintsForm gives a null cast and nothing is shown.
    if (!panel || face_->state().hot != HotSpot::InformationButton) return;
    const CardlinkerRecord& record = navigation_->current().record;
    const HintPanelTexts texts = HintPanelFill(FieldText(record.siteName), FieldText(record.siteAddress),
                                               QString::fromStdString(record.description), panel->width());
    // When the name, address and description give no text, no empty panel appears.
    if (!texts.anything()) return;
    panel->setHint(texts.siteName, texts.siteAddress, texts.description);
    // Just below the window, or above it where the screen ends.
    QPoint place(pos().x() + 60, frameGeometry().bottom() + 4);
    // With the window at x 100, a frame bottom of 500, a panel 120 high and the task bar at 600:
    // the first place is (160, 504), and 504 + 120 = 624 passes 600, so y becomes pos().y() - 124.
    if (place.y() + panel->height() > currentTaskBarTop()) place.setY(pos().y() - panel->height() - 4);
    panel->move(place);
    panel->show();
}

void TBrowserMainForm::onPressed(HotSpot spot, Qt::MouseButton button, QPoint globalPosition) {
    // A right click acts on the press, not on the release, so onClicked never sees it.
    if (button == Qt::RightButton) {
        rightClick(spot, globalPosition);
        return;
    }
    if (button == Qt::LeftButton && spot == HotSpot::JumpButton) {
        // The jump menu's place is taken at the press, below the button's left corner in global
        // coordinates. The single-shot jump timer then opens the menu at that point after its
        // interval.
        jumpMenuPosition_ = face_->mapToGlobal(HotSpotRect(HotSpot::JumpButton, logoOffset_).bottomLeft());
        jumpTimer_.start();
    }
}

void TBrowserMainForm::onClicked(HotSpot spot, Qt::MouseButton button, QPoint globalPosition) {
    if (button == Qt::LeftButton) leftClick(spot, globalPosition);
}

// The Banner opens the Cardlinker menu at the pointer. Remote and Auto Surf both open the Auto
// Surf preferences, and only Auto Surf plays a sound. Any other spot goes to the editor page
// editorPageOf gives it, and a spot without a page does nothing.
void TBrowserMainForm::rightClick(HotSpot spot, QPoint globalPosition) {
    switch (spot) {
    case HotSpot::Banner:
        runHook(hooks.openCardlinkerMenu, "The Cardlinker menu", globalPosition);
        return;
    case HotSpot::RemoteButton:
    case HotSpot::AutoSurfButton:
        if (spot == HotSpot::AutoSurfButton) PlayInterfaceSound(QStringLiteral("sound8"));
        runHook(hooks.openPreferences, "The Auto Surf preferences", QStringLiteral("Auto Surf"));
        return;
    default:
        break;
    }
    if (const auto page = editorPageOf(spot)) {
        PlayInterfaceSound(QStringLiteral("sound8"));
        face_->redraw();
        editAt(*page);
    }
}

// The shown cardlinker is read once and shared by every case. Spots without a case, such as Jump
// whose menu comes from the press timer, do nothing here.
void TBrowserMainForm::leftClick(HotSpot spot, QPoint globalPosition) {
    const ShownCardlinker& shown = navigation_->current();
    switch (spot) {
    case HotSpot::LogoStrip:
        launchAddress(QLatin1String(kMakerSite));
        break;
    case HotSpot::Banner:
        launchBanner();
        break;
    case HotSpot::TickerLine:
        // A ticker without an address makes the click do nothing.
        if (!FieldText(shown.record.tickerAddress).isEmpty())
            launchAddress(FieldText(shown.record.tickerAddress));
        break;
    case HotSpot::TickerSwitch:
        toggleTicker();
        break;
    case HotSpot::PasswordButton:
        // Without a master password one is defined first, and the password window is not opened by
        // this click.
        if (!face_->state().facts.masterPassword) {
            runHook(hooks.defineMasterPassword, "The master password");
            break;
        }
        PlayInterfaceSound(QStringLiteral("sound6"));
        // The companions are placed before the window opens so that it appears beside the hub.
        placeCompanions();
        runHook(hooks.openPasswordWindow, "The password window");
        break;
    case HotSpot::AttachmentsButton:
        PlayInterfaceSound(QStringLiteral("sound6"));
        placeCompanions();
        runHook(hooks.showAttachmentPanel, "The attachment panel");
        break;
    case HotSpot::InformationButton:
        runHook(hooks.showInfoWindow, "The information window", shown.path);
        break;
    case HotSpot::DescriptionButton:
    case HotSpot::CommentsButton:
        showTextWindow(spot);
        break;
    case HotSpot::LinkPageButton:
        showLinkPage();
        break;
    case HotSpot::RemoteButton:
        PlayInterfaceSound(QStringLiteral("sound6"));
        runHook(hooks.toggleRemote, "The remote control");
        break;
    case HotSpot::Mp3Button:
        runHook(hooks.openMp3Menu, "The MP3 player", globalPosition);
        break;
    case HotSpot::RespondButton:
        respond();
        break;
    case HotSpot::AutoSurfButton:
        runHook(hooks.toggleAutoSurf, "Auto Surf");
        break;
    case HotSpot::BackButton:
        navigate(StepDirection::Minus);
        break;
    case HotSpot::ForwardButton:
        navigate(StepDirection::Plus);
        break;
    case HotSpot::EditorButton:
        SwitchToEditor();
        break;
    default:
        break;
    }
}

void TBrowserMainForm::launchBanner() {
    const ShownCardlinker& shown = navigation_->current();
    // For kind "1" with no e-mail address, only the dialog appears and nothing is launched. Other
    // kinds launch even without an address.
    if (shown.record.kind == "1" && FieldText(shown.record.emailAddress).isEmpty()) {
        ShowInfoDialog(QString::fromLatin1(kNoMailAddress), QStringLiteral("OK"));
        return;
    }
    runHook(hooks.launchCurrent, "Launching", shown);
}

void TBrowserMainForm::respond() {
    const CardlinkerRecord& record = navigation_->current().record;
    // The question comes only when both the response and the e-mail address are empty. Any answer
    // other than "Yes" stops before the hook.
    if (FieldText(record.respondAddress).isEmpty() && FieldText(record.emailAddress).isEmpty()) {
        const QString question =
            QString::fromLatin1(kNoResponseAddress) + kSentenceBreak + QLatin1String(kProceedAnyway);
        if (ShowInfoDialog(question, QStringLiteral("Yes"), QStringLiteral("No")) != QLatin1String("Yes"))
            return;
    }
    runHook(hooks.respond, "The response e-mail");
}

void TBrowserMainForm::showTextWindow(HotSpot button) {
    const CardlinkerRecord& record = navigation_->current().record;
    const bool description = button == HotSpot::DescriptionButton;
    // A text of only whitespace opens no window.
    if (QString::fromStdString(description ? record.description : record.comments).trimmed().isEmpty()) return;
    showReadOnly(description ? CardlinkerTextWindow::Kind::Description : CardlinkerTextWindow::Kind::Comments, 20);
}

void TBrowserMainForm::showLinkPage() {
    const ShownCardlinker& shown = navigation_->current();
    if (QString::fromStdString(shown.record.linkPage).trimmed().isEmpty()) return;
    // When the setting is yes but no web-browser hook is set, the link page falls back to the
    // read-only window.
    if (isYes(lifecycle_.settings().openLinkPageInWebBrowser) && hooks.showLinkPageInWebBrowser) {
        hooks.showLinkPageInWebBrowser(shown);
        return;
    }
    showReadOnly(CardlinkerTextWindow::Kind::LinkPage, 8);
}

void TBrowserMainForm::showReadOnly(CardlinkerTextWindow::Kind kind, int offset) {
    // The window lives on the stack for one modal exec. Its two callbacks capture this and route
    // links through this window's launchAddress and launchMail, so the hooks apply inside it as
    // well.
    CardlinkerTextWindow window(kind, navigation_->current().record, this);
    window.launchAddress = [this](const QString& address) { launchAddress(address); };
    window.launchMail = [this](const QString& address) { launchMail(address); };
    placeDialog(window, offset, offset);
    window.exec();
}

void TBrowserMainForm::toggleTicker() {
    std::string& showTicker = lifecycle_.settings().showTicker;
    // Any value that is not yes, an empty one included, becomes yes.
    showTicker = std::string(isYes(showTicker) ? kNo : kYes);
    // The facts are refreshed before the hover text is built, so the info line already describes
    // the new state.
    refreshFacts();
    updateTicker();
    ShowInfoLine(HoverText(HotSpot::TickerSwitch, face_->state().facts));
}

void TBrowserMainForm::editAt(EditorPage page) {
    // Without an editor hook the editor opens at no particular page.
    if (hooks.editInEditor)
        hooks.editInEditor(navigation_->current().path, page);
    else
        SwitchToEditor();
}

void TBrowserMainForm::notAvailableYet(const QString& what) {
    // For example, "Auto Surf" gives "Auto Surf is not available in this version".
    ShowInfoLine(what + QStringLiteral(" is not available in this version"));
}

// Web addresses go to the web browser; until launching is there, to the desktop's own browser.
void TBrowserMainForm::launchAddress(const QString& address) {
    // A set hook receives every address unchanged. Only the desktop fallback filters.
    if (hooks.launchAddress) return hooks.launchAddress(address);
    QUrl url = QUrl::fromUserInput(address);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return;
    openOnDesktop(url);
}

void TBrowserMainForm::launchMail(const QString& address) {
    if (hooks.launchMail) return hooks.launchMail(address);
    // The address is appended to "mailto:" as it is.
    openOnDesktop(QUrl(QStringLiteral("mailto:") + address));
}

} // namespace cl
