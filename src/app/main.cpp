#include "CardlinkerApp.h"
#include "CommandLine.h"

#include <QApplication>

int main(int argc, char** argv) {
    const cl::CommandLine command = cl::CommandLine::parse(cl::argumentsOf(argc, argv));
    if (command.action != cl::CommandLine::Action::Run) {
        // No window, no display, no folder: only names the program in the usage text.
        QCoreApplication core(argc, argv);
        return command.answerWithoutStarting();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cardlinker"));
    QApplication::setApplicationVersion(QStringLiteral(CARDLINKER_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    cl::CardlinkerApp program(command.options);
    return program.run();
}
