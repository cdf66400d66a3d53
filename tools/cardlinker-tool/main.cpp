#include "Tool.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Picture plug-ins (GIF, JPEG) are found through the application object.
    QCoreApplication application(argc, argv);
    return cl::tool::runTool(arguments, std::cout, std::cerr);
}
