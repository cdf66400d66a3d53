"""A POP3 responder of our own for the tests: it accepts any log-in and records the commands.

usage: pop3_peer.py LOGFILE
Prints "READY <port>" once it listens on 127.0.0.1; appends every command line to LOGFILE.
"""
import socketserver
import sys

LOG = sys.argv[1]


class Session(socketserver.StreamRequestHandler):
    def reply(self, line):
        self.wfile.write(line.encode() + b"\r\n")

    def handle(self):
        self.reply("+OK test responder ready")
        for raw in self.rfile:
            line = raw.decode(errors="replace").rstrip("\r\n")
            with open(LOG, "a") as log:
                log.write(line + "\n")
            command = line.split(" ", 1)[0].upper()
            if command == "CAPA":
                self.reply("+OK\r\nUSER\r\n.")
            elif command == "QUIT":
                self.reply("+OK bye")
                return
            elif command in ("USER", "PASS", "NOOP", "STAT"):
                self.reply("+OK")
            elif command == "LIST":
                self.reply("+OK\r\n.")
            else:
                self.reply("-ERR unknown command")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


with Server(("127.0.0.1", 0), Session) as server:
    print("READY", server.server_address[1], flush=True)
    server.serve_forever()
