// A small X session manager for the tests, speaking the real protocol through libSM: it lets one
// client connect, and on a line from standard input asks it to save ("checkpoint": save, the session
// goes on) or ends the session ("end": save before shutdown, then die). It prints the address to put
// in SESSION_MANAGER first, then one line per step the client took.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// State shared by the libSM callbacks and the main loop: the one client's session and ICE
// connections, whether the last save request was answered, and whether the client closed, which
// ends the loop.
SmsConn client = nullptr;
IceConn clientIce = nullptr;
bool saveDone = false;
bool closed = false;

// Flushed after every line because the test reads this output line by line through a pipe and
// would otherwise wait on a full buffer.
void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Accepts every connecting host; used for the session protocol and for each listener.
Bool anyLocalHost(char*) {
    return True;
}

// The client gets a fresh id even when it offers a previous one; both strings are freed here.
Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = SmsGenerateClientID(conn);
    const Status ok = SmsRegisterClientReply(conn, id);
    std::free(id);
    std::free(previousId);
    say("registered");
    return ok;
}

// command clears this before each request, so the main loop can tell when the save asked by "end"
// has finished before it sends Die.
void saveYourselfDone(SmsConn, SmPointer, Bool success) {
    saveDone = true;
    say(success ? "saved" : "save failed");
}

// Setting closed ends the main loop, and the process then exits with 0.
void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    closed = true;
    say("closed");
}

// Properties are not stored: they are freed as they arrive, and get_properties answers with none.
void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}
void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}
// Interaction and phase-2 requests are granted at once, so the client never waits on the manager.
void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}
void interactDone(SmsConn, SmPointer, Bool) {
}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {
}
void phase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

// Called for each new connection, and only the latest is kept in client; returning 1 accepts it.
Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**) {
    client = conn;
    std::memset(cb, 0, sizeof *cb);
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = phase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

// "checkpoint" asks for a local and global save without shutdown, and "end" for a global save with
// shutdown; any other word only clears saveDone.
void command(const std::string& line) {
    if (!client) return say("no client");
    saveDone = false;
    if (line == "checkpoint") SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleNone, False);
    if (line == "end") SmsSaveYourself(client, SmSaveGlobal, True, SmInteractStyleNone, False);
}

} // namespace

int main() {
    alarm(300); // never outlive a test that forgot it
    char error[256] = "";
    // The host check passed here is anyLocalHost, as for the listeners below.
    if (!SmsInitialize("cardlinker-tests", "1.0", newClient, nullptr, anyLocalHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    // Only the local socket is offered to the client.
    IceListenObj local = nullptr;
    // Every listener accepts any host, and the first local or unix transport is printed as the
    // first output line, the address for SESSION_MANAGER.
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], anyLocalHost);
        char* address = IceGetListenConnectionString(listeners[i]);
        if (!local && (std::strncmp(address, "local/", 6) == 0 || std::strncmp(address, "unix/", 5) == 0)) {
            local = listeners[i];
            say(address);
        }
        std::free(address);
    }
    if (!local) return 1;

    std::string input;
    bool ending = false;
    while (!closed) {
        std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0},
                                   {IceGetListenConnectionNumber(local), POLLIN, 0}};
        if (clientIce) fds.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
        // Waits with no timeout; alarm(300) bounds the whole run.
        if (::poll(fds.data(), fds.size(), -1) < 0) return 1;
        if (fds[1].revents & POLLIN) {
            IceAcceptStatus status;
            IceConn conn = IceAcceptConnection(local, &status);
            // The ICE handshake is driven to its end right here, so only a fully accepted
            // connection becomes clientIce.
            while (conn && IceConnectionStatus(conn) == IceConnectPending)
                IceProcessMessages(conn, nullptr, nullptr);
            if (conn && IceConnectionStatus(conn) == IceConnectAccepted) clientIce = conn;
        }
        // fds[2] exists only when clientIce was set before this poll. POLLHUP is included so that
        // a hang-up reaches IceProcessMessages and is reported as lost.
        if (clientIce && fds.size() > 2 && (fds[2].revents & (POLLIN | POLLHUP))) {
            if (IceProcessMessages(clientIce, nullptr, nullptr) == IceProcessMessagesIOError) {
                say("lost");
                return 1;
            }
            // After "end", Die is sent only once the client's save-done has arrived; the client
            // then closes, which ends the loop.
            if (ending && saveDone) {
                ending = false;
                SmsDie(client);
                say("died");
            }
        }
        if (fds[0].revents & POLLIN) {
            char buffer[64];
            // End of input or a read error stops the manager with 1.
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) return 1;
            input.append(buffer, n);
            // Input is split at newlines, leaving any partial line for the next read; ending is
            // set by "end" and cleared by any other line.
            for (size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                const std::string line = input.substr(0, end);
                ending = line == "end";
                command(line);
            }
        }
    }
    return 0;
}
