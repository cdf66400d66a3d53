/*
 * Carries out the link check window's row actions on a cardlinker file through the injected
 * services and dialogs. Showing and deleting go through the services callbacks, and each returns
 * false when its callback is not set. Changing an address reopens the file with the record key,
 * checks that it still holds the address that was checked, writes the new one and saves the file
 * over itself. Both changes check the row's verdict and ask the user before they touch anything.
 */
#include "linkcheck/window/LinkActions.h"

#include "document/CardlinkerDocument.h"
#include "document/FieldCipher.h"

namespace cl {

namespace {

// Placed between the two sentences of each question.
const QString kBreak = QStringLiteral("\n\r\n\r");

// A site name that is blank after trimming falls back to the last part of the file's path; for
// example, a blank name in dir/news gives "news".
QString siteOf(const LinkCheckRow& row) {
    const QString name = storedText(row.target.siteName).trimmed();
    return name.isEmpty() ? pathText(row.target.file.filename()) : name;
}

} // namespace

bool LinkActions::show(const LinkCheckRow& row) {
    // False when no showCardlinker callback was given; otherwise whatever the callback reports.
    return services_.showCardlinker && services_.showCardlinker(pathText(row.target.file));
}

bool LinkActions::updateAddress(const LinkCheckRow& row) {
    // Only a Moved verdict that carries a new address can be applied.
    if (row.outcome.verdict != LinkVerdict::Moved || row.outcome.newAddress.empty()) return false;
    const QString question = QStringLiteral("\"%1\" has moved for good.").arg(siteOf(row)) + kBreak +
                             QStringLiteral("Change its address from %1 to %2?")
                                 .arg(storedText(row.target.siteAddress), storedText(row.outcome.newAddress));
    if (dialogs_.ask(question, {answer::Yes, answer::No}, Alignment::Center) != answer::Yes) return false;
    const FieldCipher cipher(services_.recordKey);
    std::optional<CardlinkerDocument> document = CardlinkerDocument::open(row.target.file, cipher);
    // Comparing the stored address catches a file that was edited or replaced after the check. A
    // file that no longer opens is treated the same way, and nothing is written.
    if (!document || document->record.siteAddress != row.target.siteAddress) {
        dialogs_.inform(
            QStringLiteral("\"%1\" has changed or is gone since the check; its address was left as it is.")
                .arg(siteOf(row)));
        return false;
    }
    document->record.siteAddress = row.outcome.newAddress;
    // Saved over the same file it was read from, with the same cipher.
    if (SaveCardlinkerFile(*document, row.target.file, row.target.file, {}, cipher) != SaveStatus::Saved) {
        dialogs_.inform(
            QStringLiteral("The new address could not be saved in %1.").arg(pathText(row.target.file)));
        return false;
    }
    return true;
}

bool LinkActions::deleteCardlinker(const LinkCheckRow& row) {
    if (row.outcome.verdict != LinkVerdict::Gone) return false;
    const QString question =
        QStringLiteral("The site of \"%1\" is gone (%2).").arg(siteOf(row), storedText(row.outcome.reason)) +
        kBreak + QStringLiteral("Delete the cardlinker %1?").arg(pathText(row.target.file));
    if (dialogs_.ask(question, {answer::Yes, answer::No}, Alignment::Center) != answer::Yes) return false;
    // The question above is the only one, since the callback deletes without asking again. A
    // missing callback counts as failure.
    return services_.deleteCardlinker && services_.deleteCardlinker(pathText(row.target.file));
}

} // namespace cl
