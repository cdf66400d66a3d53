// cardlinker-banner-converter PICTURE: writes the GIF banner made of PICTURE to standard output, or
// one line saying why not to standard error (exit status 2). cardlinker-tool runs it for `new`, so
// that its other commands never load Qt's picture libraries.

#include "BannerFromPicture.h"

#include "base/FileIO.h"

#include <QCoreApplication>

#include <exception>
#include <stdexcept>
#include <string>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cardlinker-banner-converter PICTURE\n";
        return 1;
    }
    const std::string picture = argv[1];
    // Picture plug-ins (GIF, JPEG) are found through the application object. It does not see the
    // picture's name, which might look like one of Qt's own options.
    int qtArgc = 1;
    QCoreApplication application(qtArgc, argv);
    try {
        const std::string gif = cl::BannerGifFromPicture(picture);
        if (!cl::writeAll(STDOUT_FILENO, gif)) throw std::runtime_error("cannot write the banner");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
}
