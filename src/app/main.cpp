#include "CardlinkerApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cardlinker"));
    QApplication::setApplicationVersion(QStringLiteral(CARDLINKER_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    cl::CardlinkerApp program(cl::LaunchOptions::parse(app.arguments().mid(1)));
    return program.run();
}
