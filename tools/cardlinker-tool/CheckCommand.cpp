// check: asks the web servers behind a folder of cardlinkers whether their addresses still lead
// somewhere. The HTTP work happens in cardlinker-link-checker; this side reads the cardlinkers,
// hands over each address once and prints a verdict per cardlinker as it arrives.

#include "Commands.h"
#include "DocumentAccess.h"
#include "HelperProgram.h"
#include "JsonLine.h"
#include "ToolErrors.h"

#include "base/CountedText.h"
#include "base/FileIO.h"
#include "linkcheck/LinkTargets.h"
#include "linkcheck/OutcomeLine.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cl::tool {

namespace {

constexpr const char* kCheckerName = "cardlinker-link-checker";

// `verdicts` counts cardlinkers, so an address shared by three cardlinkers adds three. `reported`
// counts accepted verdict lines, one per distinct address, and runCheck compares it with the
// number sent.
struct Tally {
    std::map<LinkVerdict, size_t> verdicts;
    size_t reported = 0;
};

// The plain form is the verdict name padded to 8 columns, the address, any new address after " ->
// ", then the file and the reason in parentheses.
std::string resultLine(const LinkTarget& target, const LinkOutcome& outcome, bool json) {
    if (json)
        return JsonLine()
                   .add("file", target.file.native())
                   .add("siteName", target.siteName)
                   .add("address", target.siteAddress)
                   .add("verdict", verdictName(outcome.verdict))
                   .add("status", static_cast<long long>(outcome.status))
                   .add("newAddress", outcome.newAddress)
                   .add("reason", outcome.reason)
                   .text() +
               '\n';
    std::string line(verdictName(outcome.verdict));
    // Pads a short name with spaces so addresses line up; any name longer than 8 is cut to 8.
    line.resize(8, ' ');
    line += target.siteAddress;
    if (!outcome.newAddress.empty()) line += " -> " + outcome.newAddress;
    return line + "  " + target.file.native() + "  (" + outcome.reason + ")\n";
}

// Only the verdicts seen are keys in the map, so `count` reports 0 for the others. The two
// trailing clauses are added only when their counts are above zero.
std::string summary(const Tally& tally, const LinkTargetList& list, size_t addressCount) {
    const auto count = [&](LinkVerdict verdict) {
        const auto found = tally.verdicts.find(verdict);
        return std::to_string(found == tally.verdicts.end() ? 0 : found->second);
    };
    std::string text = counted(addressCount, "address", "addresses") + " of " +
                       counted(list.targets.size(), "cardlinker", "cardlinkers") +
                       " checked: " + count(LinkVerdict::Ok) + " ok, " + count(LinkVerdict::Moved) +
                       " moved, " + count(LinkVerdict::Gone) + " gone, " + count(LinkVerdict::Unknown) +
                       " unknown";
    if (list.withoutWebAddress > 0)
        text += "; " + std::to_string(list.withoutWebAddress) + " without a web address";
    if (list.unreadable > 0)
        text += "; " + counted(list.unreadable, "picture that is not a cardlinker",
                               "pictures that are not cardlinkers");
    return text;
}

// Runs the checker with its stdin and stdout on two pipes. Calls must go send, receive, wait: the
// checker sees the end of the list only once send closes its input, and reading all output before
// waitpid keeps a full pipe from stalling it.
class CheckerProcess {
public:
    CheckerProcess(const std::filesystem::path& program, const std::vector<std::string>& options) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, dup2 copies the pipe ends onto stdin and stdout. The pipes are
        // close-on-exec, so their original descriptors close at exec while these copies stay open.
        posix_spawn_file_actions_adddup2(&actions, input_.readEnd(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output_.writeEnd(), STDOUT_FILENO);
        std::vector<std::string> texts{program.string()};
        texts.insert(texts.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        const int spawned =
            ::posix_spawn(&pid_, texts.front().c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw ToolFailure("cannot run " + texts.front() + ": " + std::strerror(spawned));
        // The parent closes the child's ends. Without closing output_'s write end, receive would
        // never see end of file.
        input_.closeEnd(0);
        output_.closeEnd(1);
    }

    // Everything is sent in one write, one address per line. An outcome line's index is a position
    // in this list.
    void send(const std::vector<std::string>& addresses) {
        std::string text;
        for (const std::string& address : addresses)
            text += address + '\n';
        // A checker that ended early shows in its exit status, not as a signal here.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        writeAll(input_.writeEnd(), text);
        std::signal(SIGPIPE, previous);
        // Closing the write end is the checker's end of input.
        input_.closeEnd(1);
    }

    // Each verdict line as it arrives.
    template <class Handle> void receive(Handle handle) {
        // The FILE takes over the descriptor, so fclose closes it and the Pipe destructor leaves
        // it alone.
        FILE* stream = ::fdopen(output_.releaseReadEnd(), "r");
        if (!stream) throw ToolFailure(std::string("cannot read from ") + kCheckerName);
        char* line = nullptr;
        size_t capacity = 0;
        // getline returns -1 at end of file or on error, which ends the loop. Each line reaches
        // `handle` with its last character, the newline, cut off.
        for (ssize_t length; (length = ::getline(&line, &capacity, stream)) > 0;)
            handle(std::string_view(line, static_cast<size_t>(length))
                       .substr(0, static_cast<size_t>(length) - 1));
        // getline allocates and grows `line` itself, so it is freed once after the last line.
        std::free(line);
        std::fclose(stream);
    }

    int wait() { return waitForExit(pid_, "the link checker"); }

private:
    Pipe input_;
    Pipe output_;
    pid_t pid_ = 0;
};

} // namespace

void runCheck(Arguments arguments, std::ostream& out, std::ostream& err) {
    const CheckRequest request = parseCheck(arguments);
    std::error_code error;
    if (!std::filesystem::is_directory(request.folder, error))
        throw ToolFailure(request.folder.string() + " is not a folder");
    const LinkTargetList list = collectLinkTargets(request.folder, loadRecordCipher());
    // Each address appears once in `addresses`; targetsOf[i] lists the cardlinkers whose address
    // is addresses[i].
    const DistinctAddresses distinct = distinctAddresses(list.targets);

    std::vector<std::string> options;
    // Seconds become milliseconds, for example 30 gives "--timeout-ms 30000". parseCheck bounds
    // the value to 1..3600, so the most is 3600000.
    if (request.timeoutSeconds) options = {"--timeout-ms", std::to_string(*request.timeoutSeconds * 1000)};
    CheckerProcess checker(findHelperProgram(kCheckerName, "asks web servers for addresses"), options);
    checker.send(distinct.addresses);
    Tally tally;
    checker.receive([&](std::string_view line) {
        const std::optional<IndexedOutcome> result = parseOutcomeLine(line);
        // An unparsable line or an index past the list is skipped and not counted, so a missing
        // verdict later fails the completeness test.
        if (!result || result->index >= distinct.addresses.size()) return;
        ++tally.reported;
        for (size_t target : distinct.targetsOf[result->index]) {
            ++tally.verdicts[result->outcome.verdict];
            out << resultLine(list.targets[target], result->outcome, request.json);
        }
        // Flushed after each address so verdicts appear while the checker is still working.
        out.flush();
    });
    const int status = checker.wait();
    // An exit status of 0 is not enough: fewer verdicts than addresses also fails. Lines already
    // printed stay, and the summary is not printed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || tally.reported != distinct.addresses.size())
        throw ToolFailure(std::string(kCheckerName) + " ended before every address was checked");
    err << summary(tally, list, distinct.addresses.size()) << '\n';
}

} // namespace cl::tool
