// The installer program that heads every collection installer. Run by the recipient, it installs the
// Cardlinkers of the package behind it into a collection of this user's Cardlinker folder.

#include "CollectionInstall.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: %s [options] [COLLECTION]\n"
    "Installs the Cardlinkers of this package into the collection COLLECTION (default: the name the\n"
    "sender gave the package; \"Group\\Name\" for a sub-collection).\n"
    "  --home DIR         the Cardlinker program folder (default: as Cardlinker finds it)\n"
    "  --replace          replace Cardlinkers of the same name (default: keep them)\n"
    "  --password-stdin   read the package password from the first line of standard input\n"
    "  --help             show this text\n";

// One line from `stream`; nothing at its end.
std::optional<std::string> readLine(std::FILE* stream) {
    std::string line;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        if (c == '\n') return line;
        line += static_cast<char>(c);
    }
    // A last line without a newline is still returned. Only end of input with nothing read gives
    // no line, so an empty first line on standard input gives an empty password, not none.
    return line.empty() ? std::nullopt : std::optional(line);
}

// Asks on the terminal without showing what is typed.
std::optional<std::string> askOnTerminal() {
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    // Without a terminal to open there is no password.
    if (tty == nullptr) return std::nullopt;
    std::fputs("Package password: ", tty);
    std::fflush(tty);
    termios saved{};
    // When the terminal settings cannot be read, the prompt still runs but the typed password is
    // shown.
    const bool canHide = ::tcgetattr(fileno(tty), &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(fileno(tty), TCSAFLUSH, &hidden);
    }
    auto password = readLine(tty);
    // Echo is restored before the terminal is closed. The newline is written because the Enter
    // typed while hidden was not echoed.
    if (canHide) ::tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    std::fputs("\n", tty);
    std::fclose(tty);
    return password;
}

} // namespace

int main(int argc, char** argv) {
    cl::InstallRequest request;
    // The request points at the running program's own file through the /proc link.
    request.installer = "/proc/self/exe";
    bool passwordFromStdin = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            // --help prints to standard output and exits with 0 at once, ignoring any arguments
            // after it.
            std::printf(kUsage.data(), argv[0]);
            return 0;
        }
        // A trailing --home with no folder after it falls through to the usage error.
        if (arg == "--home" && i + 1 < argc) {
            request.homeOption = argv[++i];
        } else if (arg == "--replace") {
            request.replaceExisting = true;
        } else if (arg == "--password-stdin") {
            passwordFromStdin = true;
        } else if (!arg.starts_with("--") && !request.collection) {
            request.collection = std::string(arg);
        } else {
            std::fprintf(stderr, kUsage.data(), argv[0]);
            return cl::kInstallFailed;
        }
    }
    // Nothing is read here: the lambda keeps a copy of the flag and reads standard input or the
    // terminal only when it is called.
    request.askPassword = [passwordFromStdin] {
        return passwordFromStdin ? readLine(stdin) : askOnTerminal();
    };
    return cl::InstallCollection(request, std::cout, std::cerr);
}
