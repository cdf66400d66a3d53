// cardlinker-sample-library OUTDIR [--force]

#include "LibraryWriter.h"

#include <QFile>
#include <QGuiApplication>

#include <iostream>

namespace {

constexpr const char* kUsage = "Usage: cardlinker-sample-library OUTDIR [--force]\n"
                               "Writes sample collections into OUTDIR/Cardlinkers.\n";

struct Options {
    std::filesystem::path outDir;
    bool force = false;
};

bool parseOptions(const QStringList& arguments, Options& options) {
    int folders = 0;
    for (const QString& argument : arguments) {
        if (argument == "--force")
            options.force = true;
        else if (argument.startsWith("-") || ++folders > 1)
            return false;
        else
            options.outDir = QFile::encodeName(argument).toStdString();
    }
    // Exactly one folder is required; none, or more than one, is a usage error, as is any other
    // argument starting with "-".
    return folders == 1;
}

} // namespace

int main(int argc, char** argv) {
    // Nothing is shown: the fonts are all that is needed from the window system.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application must exist before writeSampleLibrary, because the drawing uses QFont and
    // QPainter.
    QGuiApplication application(argc, argv);
    Options options;
    if (!parseOptions(application.arguments().mid(1), options)) {
        std::cerr << kUsage;
        return 1;
    }
    try {
        const auto summary = cl::sample::writeSampleLibrary(options.outDir, options.force);
        std::cout << "Wrote " << summary.cardlinkers << " cardlinkers in " << summary.collections
                  << " collections to " << (options.outDir / "Cardlinkers").string() << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cardlinker-sample-library: " << e.what() << '\n';
        return 2;
    }
}
