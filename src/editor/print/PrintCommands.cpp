/*
 * Wraps the print menu commands around one QPrinter member, so settings chosen in the print dialog
 * or the page setup dialog, including the copy count, carry over to later prints. print and
 * printOne both end in printPage, which loads the picture file and hands it with the record to
 * PrintCardlinkerPage. Each failure is shown to the user through UserDialogs and returns false.
 */
#include "editor/print/PrintCommands.h"

#include "collections/store/UserDialogs.h"
#include "editor/print/CardlinkerPrint.h"

#include <QImageReader>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace cl {

PrintCommands::PrintCommands(UserDialogs& dialogs) : dialogs_(dialogs) {
}

bool PrintCommands::printPage(const std::filesystem::path& file, const CardlinkerRecord& record) {
    QImageReader reader(QString::fromStdString(file.string()));
    const QImage picture = reader.read();
    // A missing file and one that QImageReader cannot decode get the same message; because the
    // read comes first, a missing file simply yields a null image.
    if (!std::filesystem::exists(file) || picture.isNull()) {
        dialogs_.inform(QStringLiteral(
            "The file you are attempting to load cannot be located. Maybe it has been deleted?"));
        return false;
    }
    if (PrintCardlinkerPage(printer_, picture, record)) return true;
    dialogs_.inform(QStringLiteral("The printer did not take the page, so nothing was printed."));
    return false;
}

bool PrintCommands::print(const std::filesystem::path& file, const CardlinkerRecord& record,
                          QWidget* parent) {
    QPrintDialog dialog(&printer_, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    return printPage(file, record);
}

bool PrintCommands::printOne(const std::filesystem::path& file, const CardlinkerRecord& record) {
    // The copy count is set on the shared printer, so it stays 1 for later print calls until the
    // user changes it in the print dialog.
    printer_.setCopyCount(1);
    return printPage(file, record);
}

void PrintCommands::printSetup(QWidget* parent) {
    QPageSetupDialog dialog(&printer_, parent);
    // The outcome is not checked: on OK the dialog has already written the page settings into
    // printer_, and on cancel it leaves them as they were.
    dialog.exec();
}

} // namespace cl
