#pragma once
// "Print...", "Print One" and "Print Setup...": the printer the user chose stays for the next print.

#include "document/CardlinkerRecord.h"

#include <QPrinter>

#include <filesystem>
#include <functional>

class QWidget;

namespace cl {

class UserDialogs;

class PrintCommands {
public:
    explicit PrintCommands(UserDialogs& dialogs);

    // The system print dialog; on OK prints the page. False when nothing was printed.
    bool print(const std::filesystem::path& file, const CardlinkerRecord& record, QWidget* parent);
    // One copy on the current printer, without a dialog.
    bool printOne(const std::filesystem::path& file, const CardlinkerRecord& record);
    void printSetup(QWidget* parent);

    QPrinter& printer() { return printer_; }

private:
    bool printPage(const std::filesystem::path& file, const CardlinkerRecord& record);

    UserDialogs& dialogs_;
    QPrinter printer_{QPrinter::HighResolution};
};

} // namespace cl
